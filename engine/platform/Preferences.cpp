/*
 * Keeps typed key-value settings in memory and moves them to and from one JSON file. Load parses
 * into a separate map and adopts it only when ReadDocument accepts the whole document; a bad file
 * goes to RejectFile instead. Setters go through Put, which marks the map dirty only on a real
 * change, and Save writes only a dirty map. _leaveFileAlone, set when the file could not be read
 * or a corrupt one could not be renamed, makes Save refuse changes until a later Load resets it.
 */
#include "engine/platform/Preferences.h"

#include <cassert>
#include <cfloat>
#include <climits>
#include <cmath>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// The file is one object with a member per value type, each an object from key to value, so that
// an int and a float with the same digits come back as what they were.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

Preferences* instance = nullptr;

bool ReadInt(const Json& value, int& out) {
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too, so this case comes first. 3000000000 is above INT_MAX (2147483647) and is refused, not
    // wrapped.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const auto v = value.get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadFloat(const Json& value, float& out) {
    if (!value.is_number()) return false;
    const auto v = value.get<double>();
    // Checked before the cast, because converting a double outside float's range is undefined.
    // 1e39 is refused, as FLT_MAX is about 3.4e38. A whole number such as 3 is accepted.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    out = static_cast<float>(v);
    return true;
}

// Fills values from the parsed file; false when its shape or a value's type is wrong.
template <typename Map>
bool ReadDocument(const Json& document, Map& values) {
    if (!document.is_object()) return false;
    for (const auto& [section, entries] : document.items()) {
        if (section != kInts && section != kFloats && section != kStrings) return false;
        if (!entries.is_object()) return false;
        for (const auto& [key, value] : entries.items()) {
            // All sections feed one map, so a key listed under both ints and strings makes the
            // document invalid rather than letting one silently win.
            if (values.contains(key)) return false;
            if (section == kStrings) {
                if (!value.is_string()) return false;
                values.emplace(key, value.template get<std::string>());
            } else if (section == kInts) {
                int v = 0;
                if (!ReadInt(value, v)) return false;
                values.emplace(key, v);
            } else {
                float v = 0.0f;
                if (!ReadFloat(value, v)) return false;
                values.emplace(key, v);
            }
        }
    }
    return true;
}
}  // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {}

std::filesystem::path Preferences::DefaultFile() { return DataDirectory::Path() / FileName; }

PreferencesLoad Preferences::Load() {
    // State is reset first, so each early return below leaves an empty map and the getters give
    // their defaults.
    _values.clear();
    _dirty = false;
    _leaveFileAlone = false;
    // A crashed write's temporary file is only ever complete-but-unrenamed or partial; the real
    // file is the last good state either way. Another running instance's write is its own.
    Files::RemoveAbandonedTemporaries(_file);

    // Checked before reading, so a huge file is never read into memory.
    std::error_code sizeError;
    // On error file_size returns the largest possible value, which passes the comparison, so
    // sizeError must be tested too; a missing file then goes on to ReadText and is reported as
    // Missing.
    if (std::filesystem::file_size(_file, sizeError) > kMaxFileBytes && !sizeError) return RejectFile();
    std::string text;
    switch (Files::ReadText(_file, text)) {
        case FileStatus::Ok:
            break;
        case FileStatus::NotFound:
            return PreferencesLoad::Missing;
        case FileStatus::ReadFailed:
        case FileStatus::WriteFailed:
            Log::Error("preferences file could not be read; defaults used");
            _leaveFileAlone = true;
            return PreferencesLoad::ReadFailed;
    }

    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return RejectFile();
    // A separate map, because ReadDocument may have added entries before it finds a bad one.
    decltype(_values) values;
    if (!ReadDocument(document, values)) return RejectFile();
    _values = std::move(values);
    return PreferencesLoad::Loaded;
}

PreferencesLoad Preferences::RejectFile() {
    std::filesystem::path aside = _file;
    aside += CorruptSuffix;
    std::error_code ec;
    // Moving the file frees the original name, so a later Save can write there without destroying
    // the rejected content. A file set aside earlier is replaced.
    std::filesystem::rename(_file, aside, ec);
    if (ec) {
        // The only copy of what the player had: saving defaults over it would lose it for good.
        Log::Error("preferences file is corrupt and could not be kept aside: left alone, defaults used");
        _leaveFileAlone = true;
    } else {
        Log::Error(CorruptMessage);
    }
    return PreferencesLoad::Corrupt;
}

FileStatus Preferences::Save() {
    if (!_dirty) return FileStatus::Ok;
    if (_leaveFileAlone) return FileStatus::WriteFailed;
    Json document = {{kInts, Json::object()}, {kFloats, Json::object()}, {kStrings, Json::object()}};
    for (const auto& [key, value] : _values) {
        if (const int* i = std::get_if<int>(&value)) {
            document[kInts][key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // Every finite float is exact as a double, so the value loaded back equals the one
            // saved.
            document[kFloats][key] = static_cast<double>(*f);
        } else {
            document[kStrings][key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 from a caller is written as U+FFFD rather than failing the whole save.
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (text.size() > kMaxFileBytes) {
        Log::Error("preferences could not be saved: larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return FileStatus::WriteFailed;
    }
    const FileStatus status = Files::WriteAtomic(_file, text);
    if (status != FileStatus::Ok) {
        Log::Error("preferences could not be saved");
        return status;
    }
    // Cleared only after a successful write, so a failed Save can be retried.
    _dirty = false;
    return FileStatus::Ok;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // A key held with another type yields the default: a stored float 2.0 is not converted to an
    // int.
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity, and ReadFloat accepts finite numbers only.
    assert(std::isfinite(value) && "preferences store finite floats only");
    Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// The comparison covers the held type as well as the value: replacing int 1 with float 1.0 is a
// change, while storing int 1 again returns without setting _dirty.
void Preferences::Put(std::string_view key, Value value) {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    _dirty = true;
}

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Preferences::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void Preferences::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

Preferences& Preferences::Instance() {
    assert(instance != nullptr && "Preferences::Instance() read before the runtime set it");
    return *instance;
}

// Stores the pointer without taking ownership, so the object must outlive its use through
// Instance().
void Preferences::SetInstance(Preferences* preferences) { instance = preferences; }

bool Preferences::HasInstance() { return instance != nullptr; }

}  // namespace engine

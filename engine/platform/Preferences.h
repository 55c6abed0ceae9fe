#pragma once

// The player's key-value store: int, float and string values under UTF-8 string keys, kept in
// memory and written to one JSON file only by an explicit Save(). Each key holds one value of one
// type; reading it as another type gives the caller's default.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/Files.h"

namespace engine {

enum class [[nodiscard]] PreferencesLoad : uint8_t{
    Loaded,     // the file was read
    Missing,    // no file yet: the store is empty, which is not an error
    Corrupt,    // the file was unreadable as preferences: logged, renamed aside, store empty (when
                // it cannot be renamed aside it is left alone, as for ReadFailed)
    ReadFailed  // the file exists but could not be read: logged, store empty, file left alone
};

class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.json";
    static constexpr std::string_view CorruptSuffix = ".corrupt";
    // The largest file the store reads or writes: settings take a few hundred bytes, and every
    // save rewrites and flushes the whole file. A larger file loads as corrupt.
    static constexpr uintmax_t kMaxFileBytes = 1 << 20;
    // The one error line written when a stored file is rejected.
    static constexpr std::string_view CorruptMessage =
        "preferences file is corrupt: kept aside with suffix .corrupt, defaults used";

    // A store backed by file (not read until Load()).
    explicit Preferences(std::filesystem::path file);

    // DataDirectory::Path() / FileName.
    static std::filesystem::path DefaultFile();

    // Replaces the store with the file's content. Leftover temporary files of crashed saves are
    // removed first (see Files::RemoveAbandonedTemporaries); they never replace the file.
    PreferencesLoad Load();
    // Writes the store if it changed since the last Load or successful Save (atomically: see
    // Files::WriteAtomic). A failure is logged; the store stays unsaved, so a later Save retries.
    // After a Load that left the file alone (ReadFailed, or a corrupt file that could not be kept
    // aside) nothing is written until a later Load succeeds: Save returns WriteFailed unlogged. A
    // store whose file would be past kMaxFileBytes is not written either (logged).
    FileStatus Save();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    // value must be finite: the file has no way to write NaN or infinity.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& FilePath() const { return _file; }
    // True when the store holds changes that no Save() has written yet.
    bool IsDirty() const { return _dirty; }

    // The process-wide store that game code uses. The runtime owns it and sets it before the first
    // scene and clears it (nullptr) after the last; reading it while unset is a programmer error.
    static Preferences& Instance();
    static void SetInstance(Preferences* preferences);
    static bool HasInstance();

private:
    using Value = std::variant<int, float, std::string>;

    void Put(std::string_view key, Value value);
    PreferencesLoad RejectFile();

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
    // The file on disk is one this run could not read or keep aside: it must not be replaced.
    bool _leaveFileAlone = false;
};

}  // namespace engine

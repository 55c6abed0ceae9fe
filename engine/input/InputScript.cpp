/*
 * Loads and plays a line-based script that stands in for the player: pointer, wheel and key input
 * plus registered commands. Load passes each command through Validate before it replaces the
 * current script, and Run relies on that by parsing arguments again without looking at the result.
 * Feed is meant to be called once a frame, as waits are counted in its calls; it runs commands
 * until a wait holds it back. Commands must be registered before a script that uses them is
 * loaded.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// Both argument counts are inclusive, and equal ones mean an exact number.
struct Builtin {
    const char* name;
    int minArgs;
    int maxArgs;
};
// A day of frames at 60 a second: longer waits are typing mistakes, and the cap keeps sums of
// waits far from overflow.
constexpr int kMaxWaitFrames = 60 * 60 * 60 * 24;

// A name added here also needs a branch in Run, or it would load and then do nothing, and one in
// Validate if its arguments have rules. Built-ins win over registered commands of the same name in
// both places.
constexpr Builtin kBuiltins[] = {{"wait", 1, 1},    {"tap", 2, 2},   {"press", 2, 2}, {"move", 2, 2},
                                 {"release", 0, 0}, {"wheel", 1, 1}, {"key", 1, 1},   {"pointer", 1, 1}};

const Builtin* FindBuiltin(const std::string& name) {
    for (const Builtin& b : kBuiltins)
        if (name == b.name) return &b;
    return nullptr;
}

// A finite number: "nan" and "inf" parse as floats but are no place on the screen and no wheel
// step (NaN would also pass every range check, its comparisons being false).
bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole word must be used up: "0.5x" yields 0.5 but stops at the x and is refused.
    // from_chars ignores the locale, so the decimal mark is a point everywhere.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // "2.5" stops at the point and fails; a number too large for int is reported through ec.
    return ec == std::errc() && ptr == end;
}

}  // namespace

void InputScript::RegisterCommand(const std::string& name, int minArgs, int maxArgs, Handler handler) {
    // Registering a name again replaces its entry. Run looks handlers up by name, so a script
    // already loaded gets the new one without its argument count being checked again.
    _registered[name] = {minArgs, maxArgs, std::move(handler)};
}

bool InputScript::Validate(const ScriptCommand& c, std::string& error) const {
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(c.line) + ": " + why;
        return false;
    };
    int minArgs = 0, maxArgs = 0;
    if (const Builtin* b = FindBuiltin(c.name)) {
        minArgs = b->minArgs;
        maxArgs = b->maxArgs;
    } else if (auto it = _registered.find(c.name); it != _registered.end()) {
        minArgs = it->second.minArgs;
        maxArgs = it->second.maxArgs;
    } else {
        return fail("unknown command '" + c.name + "'");
    }
    const int n = static_cast<int>(c.args.size());
    if (n < minArgs || n > maxArgs)
        return fail("'" + c.name + "' takes " + std::to_string(minArgs) +
                    (maxArgs != minArgs ? " to " + std::to_string(maxArgs) : "") + " arguments, got " +
                    std::to_string(n));
    // The count check above guarantees that the arguments indexed below exist.
    if (c.name == "wait") {
        int frames = 0;
        if (!ParseInt(c.args[0], frames) || frames < 0) return fail("'wait' needs a whole number of frames");
        if (frames > kMaxWaitFrames)
            return fail("'wait' lasts at most " + std::to_string(kMaxWaitFrames) + " frames");
    } else if (c.name == "tap" || c.name == "press" || c.name == "move") {
        float x = 0, y = 0;
        if (!ParseFloat(c.args[0], x) || !ParseFloat(c.args[1], y))
            return fail("coordinates must be numbers");
        if (x < 0.0f || x > 1.0f || y < 0.0f || y > 1.0f)
            return fail("coordinates are fractions of the screen");
    } else if (c.name == "wheel") {
        float d = 0;
        if (!ParseFloat(c.args[0], d)) return fail("'wheel' needs a number");
    } else if (c.name == "key") {
        if (KeyCodeFromName(c.args[0]) == KeyCode::None) return fail("unknown key '" + c.args[0] + "'");
    } else if (c.name == "pointer") {
        if (c.args[0] != "touch" && c.args[0] != "mouse") return fail("'pointer' is touch or mouse");
    }
    return true;
}

bool InputScript::Load(const std::string& text, std::string& error) {
    // Commands gather in a local list, so a bad line leaves the script already loaded, and its
    // progress, as they were.
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        ScriptCommand c;
        c.line = number;
        // Blank lines and lines whose first word starts with # are skipped but still counted, so
        // error messages give the real line. A # further on is an ordinary argument: "tap 0.5 0.5
        // # go" has four and is refused.
        if (!(words >> c.name) || c.name[0] == '#') continue;
        for (std::string w; words >> w;) c.args.push_back(w);
        if (!Validate(c, error)) return false;
        commands.push_back(std::move(c));
    }
    _commands = std::move(commands);
    _next = 0;
    _waitFrames = 0;
    _held = false;
    _failures = 0;
    return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error) {
    // Checked before reading, so a huge file is never read into memory.
    std::error_code sizeError;
    // On failure file_size returns the largest value of its type, which passes the limit; testing
    // sizeError afterwards leaves such a file to the read below, which reports it as unreadable.
    if (std::filesystem::file_size(path, sizeError) > kMaxFileBytes && !sizeError) {
        error = "script '" + path + "' is longer than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    // Regular files only: a folder or a device (an endless one like /dev/zero) is no script.
    std::string text;
    if (Files::ReadText(path, text) != FileStatus::Ok) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    return Load(text, error);
}

bool InputScript::HasCommand(const std::string& name) const {
    for (const ScriptCommand& c : _commands)
        if (c.name == name) return true;
    return false;
}

int InputScript::LengthInFrames() const {
    // Starts at 1 for the Feed call that runs the first commands. The sum is 64 bits wide and
    // capped at the end, because 415 waits of the full 5,184,000 frames already exceed an int.
    int64_t frames = 1;
    for (const ScriptCommand& c : _commands) {
        int n = 0;
        if (c.name == "wait" && ParseInt(c.args[0], n)) frames += n;
    }
    return static_cast<int>(std::min<int64_t>(frames, std::numeric_limits<int>::max()));
}

void InputScript::Feed(InputState& state, Vector2 screen) {
    // The call that brings the count to zero also runs the next commands. After "wait 3" two calls
    // return here and the third goes on, so "tap, wait 3, tap" spans four calls. "wait 0" holds
    // nothing back.
    if (_waitFrames > 0 && --_waitFrames > 0) return;
    while (_next < _commands.size() && _waitFrames == 0) Run(_commands[_next++], state, screen);
}

void InputScript::Run(const ScriptCommand& c, InputState& state, Vector2 screen) {
    auto point = [&] {
        float x = 0, y = 0;
        ParseFloat(c.args[0], x);
        ParseFloat(c.args[1], y);
        // Scales screen fractions to the given size: x 0.25 on a screen 800 wide becomes 200.
        return Vector2{x * screen.x, y * screen.y};
    };
    auto down = [&](Vector2 p) {
        if (_useMouse) {
            // The move comes first so that the button goes down at p and not at the mouse's last
            // position.
            state.MouseMove(p);
            state.MouseButton(0, true);
        } else {
            state.TouchDown(0, p);
        }
    };
    auto up = [&](Vector2 p) {
        if (_useMouse) {
            state.MouseMove(p);
            state.MouseButton(0, false);
        } else {
            state.TouchUp(0, p);
        }
    };
    if (c.name == "wait") {
        ParseInt(c.args[0], _waitFrames);
    } else if (c.name == "tap") {
        _pointer = point();
        down(_pointer);
        up(_pointer);
        // The up just sent uses the same touch or button as a press, so it ends an earlier press
        // too.
        _held = false;
    } else if (c.name == "press") {
        // An open press is lifted where it was before the new one starts, so the two stay separate
        // instead of becoming a jump.
        if (_held) up(_pointer);
        _pointer = point();
        down(_pointer);
        _held = true;
    } else if (c.name == "move") {
        _pointer = point();
        // A mouse can move with no button down, but a touch exists only while pressed, so an
        // unpressed touch move sends nothing.
        if (_useMouse) {
            state.MouseMove(_pointer);
        } else if (_held) {
            state.TouchMove(0, _pointer);
        }
    } else if (c.name == "release") {
        if (_held) up(_pointer);
        _held = false;
    } else if (c.name == "wheel") {
        float d = 0;
        ParseFloat(c.args[0], d);
        state.Wheel(0.0f, d);
    } else if (c.name == "key") {
        const KeyCode k = KeyCodeFromName(c.args[0]);
        state.Key(k, true);
        state.Key(k, false);
    } else if (c.name == "pointer") {
        // Lifted before the mode changes; otherwise the up would go to the other device and the
        // old press would stay down.
        if (_held) up(_pointer);
        _held = false;
        _useMouse = c.args[0] == "mouse";
    } else if (auto it = _registered.find(c.name); it != _registered.end()) {
        // A failing handler is counted and logged, and the script carries on. c refers into
        // _commands, so a handler must not call Load on this script.
        if (!it->second.handler(c.args)) {
            ++_failures;
            Log::Error("script line " + std::to_string(c.line) + ": '" + c.name + "' failed");
        }
    }
}

}  // namespace engine

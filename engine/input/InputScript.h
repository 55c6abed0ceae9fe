#pragma once

// Scripted input for the headless runner, tests, demos and screenshots. One command a line;
// blank lines and lines starting with # are ignored. Built-in commands (coordinates are fractions
// of the screen, 0..1, from the bottom-left corner):
//   wait N          let N frames pass (at most a day of frames at 60 a second)
//   tap X Y         press and release at (X, Y) within this frame
//   press X Y       press and hold at (X, Y)
//   move X Y        move the held (or hovering) pointer to (X, Y)
//   release         lift the held pointer where it is
//   wheel D         one wheel step of D (positive scrolls up)
//   key NAME        press and release a key (names as KeyCodeFromName)
//   pointer touch|mouse   whether the pointer commands act as finger 0 (default) or the mouse
// Other commands (a scene to load, a weapon to select, a screenshot) are registered by the
// program before the script is loaded; a script that names an unknown command, or gives a
// command the wrong arguments, is refused as a whole with its line number.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {

struct ScriptCommand {
    std::string name;
    std::vector<std::string> args;
    int line = 0;
};

class InputScript {
public:
    // A registered command; returns false (after logging why) when it could not be carried out.
    using Handler = std::function<bool(const std::vector<std::string>& args)>;

    // Registers a program command taking between minArgs and maxArgs arguments.
    void RegisterCommand(const std::string& name, int minArgs, int maxArgs, Handler handler);

    // Parses a script. On failure nothing is loaded, `error` says which line and why.
    bool Load(const std::string& text, std::string& error);
    // Load() on a regular file of at most kMaxFileBytes.
    bool LoadFile(const std::string& path, std::string& error);
    static constexpr uintmax_t kMaxFileBytes = 16 << 20;

    // Runs the commands due this frame into state (screen size in pixels). Call once per frame
    // after InputState::BeginFrame().
    void Feed(InputState& state, Vector2 screenSize);

    // True when every command has run and no wait is pending.
    bool Finished() const { return _next >= _commands.size() && _waitFrames == 0; }
    // Frames the whole script lasts (the sum of its waits), plus one for the last commands; at most
    // the largest int.
    int LengthInFrames() const;
    size_t CommandCount() const { return _commands.size(); }
    bool HasCommand(const std::string& name) const;
    // Commands that failed while running (each also logged).
    int Failures() const { return _failures; }

private:
    struct Registered {
        int minArgs;
        int maxArgs;
        Handler handler;
    };
    bool Validate(const ScriptCommand& c, std::string& error) const;
    void Run(const ScriptCommand& c, InputState& state, Vector2 screen);

    std::map<std::string, Registered> _registered;
    std::vector<ScriptCommand> _commands;
    size_t _next = 0;
    int _waitFrames = 0;
    bool _useMouse = false;
    bool _held = false;
    Vector2 _pointer{0.0f};
    int _failures = 0;
};

}  // namespace engine

#pragma once

// A whole game as the program runs it headless: the runtime with input, physics, a null renderer,
// silent audio and the UI, the game's scenes and persistent objects, and a script-fed input.
// Shared by the game's tests and benchmarks.

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

class GameHarness {
public:
    explicit GameHarness(const std::string& firstScene = "MainMenu");
    ~GameHarness();

    // Runs n frames of 1/60 s.
    void Frames(int n);
    // Runs frames until pred holds or maxFrames pass; true when it held.
    template <class Pred>
    bool RunUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }

    engine::Runtime& GetRuntime() { return _runtime; }
    engine::InputState& Input() { return _input->State(); }
    // Commands queued here run from the next frame, like a --script file.
    bool LoadScript(const std::string& text);
    // Script lines that failed so far.
    int ScriptFailures() const { return _script.Failures(); }

private:
    engine::Runtime _runtime;
    engine::InputSystem* _input = nullptr;
    engine::InputScript _script;
};

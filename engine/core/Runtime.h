#pragma once

// The running engine: scenes, the frame loop, lifetime of objects and components, routines and
// the systems (physics, rendering, audio, input) that plug into the frame.
//
// One frame, Frame(unscaledSeconds), in this order:
//   1. input         systems' OnInput
//   2. physics       while the accumulator of scaled time holds a fixed step (at most
//                    Time::State::maximumStepsPerFrame): FixedUpdate of every component, then the
//                    systems' OnFixedStep (the physics world steps and dispatches contacts)
//   3. start         Start of every component that became active and enabled since
//   4. update        Update
//   5. routines      routines whose wait is over resume
//   6. late update   LateUpdate in ascending LateUpdateOrder()
//   7. render        systems' OnRender
//   8. end of frame  destruction of what was destroyed during the frame (OnDestroy, free),
//                    delayed destructions that fell due, scene loads; then systems' OnEndFrame
//
// All of it runs on one thread. One Runtime is current at a time (the one created last).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class System;
class Prefab;

class Runtime {
public:
    Runtime();
    // Runs OnApplicationQuit if Quit() was not called, destroys every object, and stops being
    // current.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // Loads the first scene at once (built, activated, onSceneLoaded fired). False when unknown.
    bool Start(const std::string& firstScene);
    // Runs one frame of unscaledSeconds of real time.
    void Frame(float unscaledSeconds);
    // Calls OnApplicationQuit on every live component (once).
    void Quit();

    // Takes ownership of a system; systems run in ascending Order().
    System& AddSystem(std::unique_ptr<System> system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    Time::State& TimeState() { return _time; }
    // Game objects in live scenes (destroying ones excluded).
    int LiveObjectCount() const;

    // Implementation of the lifetime API (Destroy, Instantiate, scene loads, routines).
    struct Impl;
    Impl& GetImpl() { return *_impl; }

private:
    Time::State _time;
    std::vector<std::unique_ptr<System>> _systems;
    std::unique_ptr<Impl> _impl;
    bool _quitDone = false;
};

// Destroys an object (with its children) or a component at the end of this frame, or after
// delaySeconds of game time. From the call on it receives no further handler calls except
// OnDisable (at once) and OnDestroy (when freed). Destroying twice is harmless.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component, float delaySeconds = 0.0f);
// Keeps a root object (and its tree) alive across scene loads. For a child, its root is kept.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

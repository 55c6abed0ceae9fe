#pragma once

// Routines: C++20 coroutines that a component runs over several frames.
//
//   Routine Blink() {
//       for (int i = 0; i < 3; ++i) {
//           SetVisible(false);
//           co_await WaitSeconds{0.2f};
//           SetVisible(true);
//           co_await NextFrame();
//       }
//   }
//   StartRoutine(Blink());
//
// A routine resumes in the routine phase of the frame (after Update, before LateUpdate). It may
// co_await another Routine, which then runs to its end first. A routine is owned by the component
// that started it and is destroyed (never resumed again) when that component is destroyed or its
// object deactivated.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

// Resume after `frames` frames (1: in the next frame's routine phase).
struct WaitFrames {
    int frames = 1;
};
inline WaitFrames NextFrame() { return {1}; }
// Resume once this much scaled game time has passed.
struct WaitSeconds {
    float seconds = 0.0f;
};
// Resume once this much real time has passed, whatever the time scale.
struct WaitSecondsRealtime {
    float seconds = 0.0f;
};
// Resume in the first routine phase in which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};
// Resume in the first routine phase after a physics step has run.
struct WaitForFixedStep {};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, Frames, Seconds, Realtime, Until, FixedStep, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t suspendFrame = 0;  // never resumed in the frame it suspended in
        int64_t untilFrame = 0;
        double untilTime = 0.0;
        int64_t fixedStepMark = 0;
        std::function<bool()> condition;
        Handle child;                    // the routine this one awaits
        std::coroutine_handle<> parent;  // the routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                if (auto p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitFrames w);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitForFixedStep w);
        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // True when the wait of this frame (the innermost awaited routine) is over.
    static bool Ready(Handle innermost);
    // The routine that actually waits: the deepest child in the chain under top.
    static Handle Innermost(Handle top);

    bool Done() const { return !_handle || _handle.done(); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

struct Routine::promise_type::ChildAwaiter {
    Routine routine;
    Handle parent;
    bool await_ready() { return !routine._handle || routine._handle.done(); }
    std::coroutine_handle<> await_suspend(Handle p) {
        parent = p;
        p.promise().wait = WaitKind::Child;
        p.promise().child = routine._handle;
        routine._handle.promise().parent = p;
        return routine._handle;  // run the child at once, up to its first wait
    }
    void await_resume() {
        if (parent) {
            parent.promise().wait = WaitKind::None;
            parent.promise().child = {};
        }
    }
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    return ChildAwaiter{std::move(child), {}};
}

}  // namespace engine

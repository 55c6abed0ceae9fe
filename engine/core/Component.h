#pragma once

// Base of every behaviour attached to a GameObject. The runtime calls the handlers a component
// overrides, in the frame order of Runtime.h:
//   Awake      once, when the object first becomes active in a live scene (before any Start of
//              that scene; also for disabled components)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the first FixedUpdate / Update / LateUpdate of the component
//   FixedUpdate every physics step; Update every frame; LateUpdate every frame after all Updates,
//              in ascending LateUpdateOrder()
//   OnCollision*/OnTrigger*  after the physics step that produced the contact
//   OnJointBreak  after the physics step in which a joint on the object broke
//   OnBecameVisible / OnBecameInvisible  when a renderer on the object enters or leaves the view
//   OnDisable  when it stops being active and enabled (also right when it is destroyed)
//   OnDestroy  at the end of the frame in which it was destroyed, if it was ever awakened
//   OnApplicationQuit  once, when the program quits, before anything is destroyed
// A component is on a phase's list only if its class overrides that handler.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/ContactPhase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// What a collision handler learns about one contact. The pointers are valid during the call only.
struct Collision {
    Collider* collider = nullptr;      // the other object's collider
    GameObject* gameObject = nullptr;  // the other object
    int layer = 0;                     // the other collider's layer
    Vector3 point{0.0f};               // a contact point in world space
    Vector3 normal{0.0f};              // contact normal, pointing from the other object to this one
    float relativeSpeed = 0.0f;        // speed of the surfaces at the contact before impact, m/s
};

namespace handler {
enum : uint32_t {
    Update = 1u << 0,
    LateUpdate = 1u << 1,
    FixedUpdate = 1u << 2,
    Collision = 1u << 3,
    Trigger = 1u << 4,
    ApplicationQuit = 1u << 5,
};
}

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    // Enabling or disabling calls OnEnable / OnDisable when the object is active in a live scene.
    void SetEnabled(bool enabled);
    // Enabled, awakened, on an object active in hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const { return _activeAndEnabled; }

    // Shorthands for the owning object's accessors.
    const std::string& Name() const;
    int Layer() const;
    bool CompareTag(const std::string& tag) const;
    template <class T>
    T* GetComponent() const;

    // Runs a routine owned by this component: it starts at once (up to its first co_await) and
    // stops when the component is destroyed or its object deactivated. Starting one on an
    // inactive object is refused with a logged error. Returns an id for StopRoutine.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Ascending order of LateUpdate calls; equal orders run in enabling order.
    virtual int LateUpdateOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // A joint on this object broke under `force` newtons (the joint component is then destroyed).
    virtual void OnJointBreak(float) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    uint32_t HandlerMask() const { return _handlers; }
    bool IsAwake() const { return _awakened; }
    bool IsStarted() const { return _started; }

    // Which handlers class T overrides, found at compile time from the member pointers' types.
    template <class T>
    static constexpr uint32_t HandlersOf();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* _gameObject = nullptr;
    uint32_t _handlers = 0;
    bool _enabled = true;
    bool _awakened = false;
    bool _started = false;
    bool _activeAndEnabled = false;
    bool _pendingStart = false;
};

template <class T>
constexpr uint32_t Component::HandlersOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= handler::Update;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= handler::LateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= handler::FixedUpdate;
    using CollisionHandler = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHandler> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHandler> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHandler>)
        mask |= handler::Collision;
    using TriggerHandler = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHandler> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHandler> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHandler>)
        mask |= handler::Trigger;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>)
        mask |= handler::ApplicationQuit;
    return mask;
}

}  // namespace engine

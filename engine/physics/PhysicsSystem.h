#pragma once

// Connects the physics world to the scene: colliders and rigid bodies register while they are
// enabled; every fixed step the system pushes moved transforms into the world, steps it, writes
// the bodies' poses back to their transforms and dispatches the step's contacts and triggers to
// the components of the objects involved.

#include <cstdint>
#include <vector>

#include "engine/core/System.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

class PhysicsSystem final : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The system of the running program, or null when there is none (colliders then do nothing).
    static PhysicsSystem* Instance();

    int Order() const override { return 0; }
    void OnFixedStep(float dt) override;

    PhysicsWorld& World() { return _world; }

    // Registration, called by the components while they are enabled.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Joint& joint);
    void Unregister(Joint& joint);

    // Pushes transforms that game code moved into the world; queries call it so that they see
    // moves made earlier in the frame.
    void SyncTransforms();

    // The collider component behind a world handle's userData, or null.
    static Collider* ColliderFromUserData(uint64_t userData);

private:
    void DispatchEvents();
    void DispatchJointBreaks();
    // Registries with O(1) removal: each item remembers its index.
    template <class T>
    static void Add(std::vector<T*>& list, T& item);
    template <class T>
    static void Remove(std::vector<T*>& list, T& item);

    PhysicsWorld _world;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<Joint*> _joints;
    uint64_t _syncedEpoch = ~0ull;  // Transform::ChangeEpoch() at the last sync
};

}  // namespace engine

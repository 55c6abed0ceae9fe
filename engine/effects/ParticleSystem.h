#pragma once

// A particle effect on a GameObject: a ParticleSimulation stepped in Update (with the scaled
// frame time, or the unscaled one when asked) and drawn as camera-facing quads. The emitter
// follows the object's transform, and its lossy scale scales the shape, the start speeds and the
// sizes ("hierarchy" scaling). Gravity comes from the physics world, force fields from the
// enabled ParticleForceFields, collisions from physics ray casts; hits go to the
// ParticleCollisionListener components on the same object.
//
// The system plays by itself at its Start (so settings made right after AddComponent apply)
// unless SetPlayOnAwake(false). When it was alive and no longer is (not looping, every particle
// dead), its stop action runs once: nothing, disable the object, destroy it (at the end of that
// frame), or call the stop callback. So one-shot effects remove themselves.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/effects/ParticleSimulation.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Material;
class PhysicsWorld;

enum class ParticleStopAction : uint8_t { None, Disable, Destroy, Callback };

class ParticleSystem final : public Component, public RenderContributor, private ParticleCollisionQuery {
public:
    // Seeds its simulation from Random::Instance(), so two systems made alike still differ and a
    // run with a fixed seed repeats.
    ParticleSystem();

    ParticleSimulation& Simulation() { return _simulation; }
    const ParticleSimulation& Simulation() const { return _simulation; }
    ParticleSettings& Settings() { return _simulation.Settings(); }
    const ParticleSettings& Settings() const { return _simulation.Settings(); }

    // Play also moves the emitter to the object at once, so a restarted effect does not sweep
    // from where it last stood.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting) {
        _simulation.Stop(behavior);
    }
    void Pause() { _simulation.Pause(); }
    void Clear() { _simulation.Clear(); }
    // Emits count particles now from the object's current pose.
    void Emit(int count);
    bool IsPlaying() const { return _simulation.IsPlaying(); }
    bool IsAlive() const { return _simulation.IsAlive(); }
    int ParticleCount() const { return _simulation.ParticleCount(); }

    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool UseUnscaledTime() const { return _unscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // Null draws with the engine's soft additive "Particle" material.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    // When the material blends by alpha, particles are drawn farthest first (on by default).
    bool SortByDistance() const { return _sortByDistance; }
    void SetSortByDistance(bool sort) { _sortByDistance = sort; }

    ParticleStopAction StopAction() const { return _stopAction; }
    void SetStopAction(ParticleStopAction action) { _stopAction = action; }
    // Called by ParticleStopAction::Callback.
    void SetStopCallback(std::function<void(ParticleSystem&)> callback) {
        _stopCallback = std::move(callback);
    }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Submit(RenderFrame& frame) override;

private:
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                 ParticleRayHit& hit) override;
    // The world to cast rays in this frame, with moved colliders synced; null without physics.
    PhysicsWorld* PrepareQueries();
    ParticlePose CurrentPose() const;
    void DispatchCollisions();
    void RunStopAction();

    ParticleSimulation _simulation;
    std::shared_ptr<Material> _material;
    std::function<void(ParticleSystem&)> _stopCallback;
    ParticleStopAction _stopAction = ParticleStopAction::None;
    bool _playOnAwake = true;
    bool _unscaledTime = false;
    bool _sortByDistance = true;
    bool _wasAlive = false;
    PhysicsWorld* _queryWorld = nullptr;          // during Advance only
    std::vector<ParticleForceFieldData> _fields;  // this frame's fields
    std::vector<ParticleInstance> _instances;     // this frame's quads
    // Depth along the view and index of each quad, and the quads farthest first, when sorting.
    std::vector<std::pair<float, uint32_t>> _sortKeys;
    std::vector<ParticleInstance> _sorted;
};

}  // namespace engine

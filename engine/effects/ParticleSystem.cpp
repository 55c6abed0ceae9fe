/*
 * Drives one particle simulation from its object's frame callbacks and turns the result into
 * quads. Update hands the simulation the object's pose, gravity, force fields and, when collision
 * is on, this component as the ray caster; afterwards it passes hits to the listeners and watches
 * for the end of the effect. Submit reads the simulation's arrays, brings local particles into
 * world space and, for alpha blending, orders them by depth.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleCollisionListener.h"
#include "engine/effects/ParticleForceField.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Material.h"

namespace engine {

ParticleSystem::ParticleSystem() : _simulation({}, Random::Instance().NextUInt()) {}

void ParticleSystem::Play() {
    _simulation.TeleportEmitter(CurrentPose());
    _simulation.Play();
}

void ParticleSystem::Emit(int count) {
    _simulation.SetEmitterPose(CurrentPose());
    _simulation.Emit(count);
}

void ParticleSystem::Start() {
    // Code that ran before Start may already have played the effect or emitted particles; playing
    // again would restart its timeline.
    if (_playOnAwake && !_simulation.IsAlive()) Play();
}

void ParticleSystem::Update() {
    const float dt = _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    _simulation.SetEmitterPose(CurrentPose());

    _fields.clear();
    for (const ParticleForceField* field : ParticleForceField::Active()) _fields.push_back(field->Data());
    ParticleEnvironment environment;
    environment.gravity = Physics::Gravity();
    environment.forceFields = _fields;
    // Set only around Advance, since Raycast dereferences it unchecked; when it is null the
    // simulation gets no query object and so never calls Raycast.
    _queryWorld = Settings().collision.enabled ? PrepareQueries() : nullptr;
    environment.collisions = _queryWorld ? this : nullptr;
    _simulation.Advance(dt, environment);
    _queryWorld = nullptr;

    if (!_simulation.CollisionEvents().empty()) {
        DispatchCollisions();
        // A listener has switched this system off: _wasAlive keeps its value, so the end of the
        // effect can still be noticed by an Update after it is enabled again.
        if (!IsActiveAndEnabled()) return;
    }
    if (_simulation.IsAlive()) {
        _wasAlive = true;
    } else if (_wasAlive) {
        // The stop action hangs on the change from alive to not alive, so a system that never
        // played does not trigger it. The flag is cleared first because the action may disable or
        // destroy the object; no member is touched after it.
        _wasAlive = false;
        RunStopAction();
    }
}

void ParticleSystem::DispatchCollisions() {
    GameObject& object = GetGameObject();
    // This walks a view of the simulation's own event list, so a listener must not advance this
    // simulation, which would replace the list.
    for (const ParticleCollisionEvent& e : _simulation.CollisionEvents()) {
        // A hit can come without a collider; the object pointer is then null too, and listeners
        // have to allow for that.
        ParticleCollision collision{e.position, e.normal, e.velocity, e.collider,
                                    e.collider ? &e.collider->GetGameObject() : nullptr};
        // By index: a listener may add components while it is called.
        for (size_t i = 0; i < object.Components().size(); ++i) {
            Component* c = object.Components()[i].get();
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* listener = dynamic_cast<ParticleCollisionListener*>(c))
                listener->OnParticleCollision(*this, collision);
        }
        // A listener may have destroyed or disabled this system.
        if (!IsActiveAndEnabled()) return;
    }
}

void ParticleSystem::RunStopAction() {
    switch (_stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            // Switches off the whole object, not only this component.
            GetGameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Destroy(&GetGameObject());
            break;
        case ParticleStopAction::Callback:
            if (_stopCallback) _stopCallback(*this);
            break;
    }
}

void ParticleSystem::OnEnable() { RenderSystem::Register(static_cast<RenderContributor&>(*this)); }

void ParticleSystem::OnDisable() { RenderSystem::Unregister(static_cast<RenderContributor&>(*this)); }

void ParticleSystem::Submit(RenderFrame& frame) {
    const int count = _simulation.ParticleCount();
    if (count == 0) return;
    const bool local = Settings().simulationSpace == ParticleSimulationSpace::Local;
    const ParticlePose& pose = _simulation.EmitterPose();
    // Local particles are stored without the emitter's scale, so position and size receive it
    // here, while world-space values are used as they are. With a uniform scale of 2, a stored
    // size of 0.5 is drawn as 1 in local space and as 0.5 in world space.
    const float sizeScale = local ? pose.UniformScale() : 1.0f;
    const auto positions = _simulation.Positions();
    const auto sizes = _simulation.Sizes();
    const auto colors = _simulation.Colors();
    const auto rotations = _simulation.Rotations();

    _instances.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        ParticleInstance& p = _instances[size_t(i)];
        p.position = local ? pose.PointToWorld(positions[i]) : positions[i];
        p.size = sizes[i] * sizeScale;
        p.color = colors[i];
        p.rotation = rotations[i];
    }
    // Only alpha blending pays for the sort, because its result depends on draw order; additive
    // sums, as with the default material, do not.
    if (!_sortByDistance || !_material || _material->State().blend != BlendMode::AlphaBlend) {
        frame.AddParticles(_instances, _material.get());
        return;
    }
    const Vector3 eye = frame.camera.Position();
    const Vector3 forward = frame.camera.Forward();
    _sortKeys.resize(size_t(count));
    // The key is depth along the view direction, not distance to the eye: with the eye at the
    // origin looking along +z, a quad at (3, 0, 4) gets 4 rather than 5.
    for (int i = 0; i < count; ++i)
        _sortKeys[size_t(i)] = {Dot(_instances[size_t(i)].position - eye, forward), uint32_t(i)};
    // Sorting small depth and index pairs avoids moving whole quads about; each quad is then
    // copied once, in order. Equal depths come out in no fixed order.
    std::sort(_sortKeys.begin(), _sortKeys.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    _sorted.resize(size_t(count));
    for (int k = 0; k < count; ++k) _sorted[size_t(k)] = _instances[_sortKeys[size_t(k)].second];
    frame.AddParticles(_sorted, _material.get());
}

PhysicsWorld* ParticleSystem::PrepareQueries() {
    PhysicsSystem* physics = PhysicsSystem::Instance();
    if (!physics) return nullptr;
    // Moved colliders are pushed into the world once a frame for all systems, not before every
    // ray as the general queries do: particles may see a collider moved later in the same frame
    // where it stood at the first sync, which no one can tell at particle scale.
    static const PhysicsSystem* syncedSystem = nullptr;
    static int64_t syncedFrame = -1;
    // The statics are shared by all systems: if three of them collide in frame 10, the first syncs
    // and the other two find the frame already marked. Another PhysicsSystem instance forces a new
    // sync. While the world is stepping nothing is synced or marked, so a later call in that frame
    // still can.
    if (!physics->World().IsStepping() && (syncedSystem != physics || syncedFrame != Time::FrameCount())) {
        physics->SyncTransforms();
        syncedSystem = physics;
        syncedFrame = Time::FrameCount();
    }
    return &physics->World();
}

// Called back by the simulation during Advance, with _queryWorld set. On a miss, hit is left
// untouched.
bool ParticleSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                             uint32_t layerMask, ParticleRayHit& hit) {
    const std::optional<RaycastHit> found =
        _queryWorld->Raycast(origin, direction, maxDistance, {layerMask, false});
    if (!found) return false;
    hit = {found->point, found->normal, found->distance,
           PhysicsSystem::ColliderFromUserData(found->userData)};
    return true;
}

ParticlePose ParticleSystem::CurrentPose() const {
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation(), t.LossyScale()};
}

}  // namespace engine

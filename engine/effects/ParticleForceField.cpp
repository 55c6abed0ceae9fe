/*
 * Keeps a list of enabled force fields and turns each one's local settings into world-space data
 * on request. OnEnable and OnDisable maintain the list that Active exposes, while Data reads the
 * transform afresh on each call.
 */
#include "engine/effects/ParticleForceField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

std::vector<ParticleForceField*>& Registry() {
    static std::vector<ParticleForceField*> fields;
    return fields;
}

}  // namespace

void ParticleForceField::SetGravity(float acceleration, float falloff) {
    _gravity = acceleration;
    _gravityFalloff = falloff;
}

void ParticleForceField::SetVortex(float acceleration, const Vector3& localAxis) {
    _vortex = acceleration;
    _vortexAxis = localAxis;
}

ParticleForceFieldData ParticleForceField::Data() const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const Quaternion rotation = t.Rotation();
    ParticleForceFieldData d;
    d.centre = t.Position();
    // Radius 5 under scale (1, 2, 3) gives 10. Magnitudes are used so that a mirrored axis does
    // not shrink the sphere.
    d.radius = _radius * (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3.0f;
    d.directional = rotation * _directional;
    d.gravity = _gravity;
    d.gravityFalloff = _gravityFalloff;
    d.drag = _drag;
    // Normalized because the axis may be set at any length, while the data promises a unit vector.
    d.vortexAxis = Normalized(rotation * _vortexAxis);
    d.vortex = _vortex;
    return d;
}

std::span<ParticleForceField* const> ParticleForceField::Active() { return Registry(); }

void ParticleForceField::OnEnable() { Registry().push_back(this); }

void ParticleForceField::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine

#pragma once

// A sphere of force that every particle system feels for its particles inside it (the particles'
// own positions are tested, not the emitters'): a push along a direction, a pull towards the
// centre that may fade towards the rim, drag, and a swirl about an axis. The field follows its
// object: the centre is the object's position, the radius scales with the mean of its lossy
// scale, and the direction and the vortex axis turn with it. Registered while enabled.

#include <span>

#include "engine/core/Component.h"
#include "engine/effects/ParticleEnvironment.h"

namespace engine {

class ParticleForceField final : public Component {
public:
    float Radius() const { return _radius; }
    void SetRadius(float metres) { _radius = metres; }
    // Acceleration in m/s^2 along the object's local axes.
    Vector3 Directional() const { return _directional; }
    void SetDirectional(const Vector3& acceleration) { _directional = acceleration; }
    // Pull towards the centre in m/s^2 (negative pushes out); falloff 0 keeps it even across the
    // sphere, 1 fades it to nothing at the rim.
    void SetGravity(float acceleration, float falloff = 0.0f);
    float Gravity() const { return _gravity; }
    float GravityFalloff() const { return _gravityFalloff; }
    // Velocity lost per second inside, as ParticleSettings::drag.
    float Drag() const { return _drag; }
    void SetDrag(float perSecond) { _drag = perSecond; }
    // Swirl in m/s^2 about the local axis through the centre (right-handed).
    void SetVortex(float acceleration, const Vector3& localAxis = Vectors::Up);
    float Vortex() const { return _vortex; }

    // The field as it stands now, in world space.
    ParticleForceFieldData Data() const;

    // The enabled fields of live scenes, in enabling order; valid until a field is enabled or
    // disabled.
    static std::span<ParticleForceField* const> Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    float _radius = 5.0f;
    Vector3 _directional{0.0f};
    float _gravity = 0.0f;
    float _gravityFalloff = 0.0f;
    float _drag = 0.0f;
    float _vortex = 0.0f;
    Vector3 _vortexAxis = Vectors::Up;
};

}  // namespace engine

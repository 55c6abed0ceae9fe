#pragma once

// The pull the planet has on its debris, in one place. Every debris rock carries one; each
// physics step it points its body's own gravity (Rigidbody::SetGravity) at the planet's centre.
//
// The field is that of a uniform ball of surface radius kSurfaceRadius: kSurfaceGravity at the
// surface, growing linearly from nothing at the centre, and falling off with the inverse square
// outside. Its strength follows the terrain left (_planetMass / _fullMass of the planet
// controller's statistics), and it is gone once the planet has blown apart. So a rock thrown off at the few
// metres per second a blast gives it rises a little and falls back into its crater; one kicked harder than
// the escape speed (sqrt(2 * g * R), about 17 m/s) leaves for good, slowing as it goes; after the break-up
// every piece flies straight on. A rock past kEscapeRadius has left the scene and is removed, which bounds
// the live bodies.
//
// A body gravity rather than a force: the force would wake a resting rock every step, and a body
// gravity lets rocks lying on the ground fall asleep (the direction is only refreshed while awake).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Rigidbody;
}

namespace game {

struct PlanetState;

class DebrisGravity : public engine::Component {
public:
    static constexpr float kSurfaceGravity = 9.81f;  // m/s^2 at the surface of the intact planet
    static constexpr float kSurfaceRadius = 15.0f;   // the voxel planets' surface radius
    static constexpr float kEscapeRadius = 150.0f;   // beyond this a rock is removed

    // Gravity at the surface now of the planet with these statistics: kSurfaceGravity scaled by
    // the share of terrain left (full strength when no planet mass is counted, e.g. the gas giant,
    // or without statistics), zero once the planet has blown apart (the apocalypse has run its
    // course; the next planet resets it).
    static float SurfaceGravity(const game::PlanetState* planet);
    // Acceleration at offset from the planet's centre for a field of this surface gravity.
    static engine::Vector3 Acceleration(const engine::Vector3& offset, float surfaceGravity);

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> _rb;
};

}  // namespace game

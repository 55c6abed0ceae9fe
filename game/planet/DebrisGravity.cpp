/*
 * Each physics step turns a rock's position into its body's gravity. FixedUpdate measures the
 * offset from the planet's centre, SurfaceGravity derives the strength from the planet's state,
 * and Acceleration combines the two into a vector. A sleeping body is skipped and keeps the
 * gravity it was last given.
 */
#include "game/planet/DebrisGravity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/GlobalShaderProperties.h"
#include "game/core/PlanetState.h"
#include "game/planet/DebrisPiece.h"
#include "game/planet/PlanetController.h"

namespace game {

using namespace engine;

namespace {
// The apocalypse's progress, shared visual state: 1.5 or more means the planet has exploded.
constexpr std::string_view kApocalypseEvent = "_ApocalypseEvent";
constexpr float kExploded = 1.5f;
}  // namespace

float DebrisGravity::SurfaceGravity(const game::PlanetState* planet) {
    if (GlobalShaderProperties::GetFloat(kApocalypseEvent) >= kExploded) return 0.0f;
    const float full = planet ? planet->_fullMass : 0.0f;
    // Half the mass left gives 9.81 * 0.5 = 4.905. Testing full first also avoids a division by
    // zero.
    const float share = full > 0.0f ? Mathf::Clamp01(planet->_planetMass / full) : 1.0f;
    return kSurfaceGravity * share;
}

Vector3 DebrisGravity::Acceleration(const Vector3& offset, float surfaceGravity) {
    const float r = Magnitude(offset);
    // So close to the centre there is no usable direction, and the division by r below would fail
    // at zero.
    if (r < 1e-3f) return Vectors::Zero;
    // Both formulas give surfaceGravity at r = 15, so the pull has no jump there. With 9.81, r =
    // 7.5 gives 4.905 and r = 30 gives about 2.45.
    const float g = r < kSurfaceRadius ? surfaceGravity * r / kSurfaceRadius
                                       : surfaceGravity * (kSurfaceRadius * kSurfaceRadius) / (r * r);
    return offset * (-g / r);
}

void DebrisGravity::Awake() { _rb = GetComponent<Rigidbody>(); }

void DebrisGravity::FixedUpdate() {
    Rigidbody* body = _rb.Get();
    if (!body || body->IsSleeping()) return;
    const Vector3 offset = body->Position() - PlanetController::_planetCentre;
    // Compares squares, 150 * 150 = 22500, which spares a square root per rock and step.
    if (SqrMagnitude(offset) > kEscapeRadius * kEscapeRadius) {
        // A piece leaves through its own removal, which runs once.
        if (DebrisPiece* piece = GetComponent<DebrisPiece>()) {
            piece->RemoveObject();
        } else {
            Destroy(&GetGameObject());
        }
        return;
    }
    const PlanetController* planet = PlanetController::Instance;
    body->SetGravity(Acceleration(offset, SurfaceGravity(planet ? &planet->State() : nullptr)));
}

}  // namespace game

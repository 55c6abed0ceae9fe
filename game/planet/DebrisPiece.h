#pragma once

// A rock thrown out of blown-away terrain: a rigid body on the debris layer whose material glows
// with its temperature ("_Temperature", -1 frozen to 10 white hot, above 0 glows) and cools by
// itself. Made from a debris template (DebrisTemplates) by the voxel chunks' debris spawning and
// the planet's break-up, which set its temperature and push its body. Removes itself when the
// planet is reset or replaced (PlanetController::onPlanetReset).
//
// This is the rock's lasting interface (SetTemperature, ChangeScale, _rb); the contact damage,
// wear and explosion pushes of a full debris piece build on it.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Rigidbody;
}  // namespace engine

class DebrisPiece : public engine::Component {
public:
    static constexpr float kMinTemperature = -1.0f;
    static constexpr float kMaxTemperature = 10.0f;
    // Pieces at or below this temperature stop cooling.
    static constexpr float kCoolStop = 0.1f;

    // The piece's body (on its own object); spawners push it.
    engine::Ref<engine::Rigidbody> _rb;

    // Sets the glow to temp clamped to -1..10 (nothing without a material).
    void SetTemperature(float temp);
    float Temperature() const;
    // A uniform scale; values below 0.5 become a random scale from 0.1 to 0.5.
    void ChangeScale(float scale);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Cooling: one degree every _random seconds of game time while above kCoolStop.
    void Update() override;

private:
    // The piece's own copy of its renderer's material, so that its glow is its own.
    std::shared_ptr<engine::Material> _mat;
    // Seconds of game time per degree of cooling, a whole number from 6 to 11.
    float _random = 6.0f;
};

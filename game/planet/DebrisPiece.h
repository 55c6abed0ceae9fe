#pragma once

// A rock thrown out of blown-away terrain: a rigid body on the debris layer whose material glows
// with its temperature ("_Temperature", -1 frozen to 10 white hot, above 0 glows) and cools by
// itself. Made from a debris template (DebrisTemplates) by the voxel chunks' debris spawning and
// the planet's break-up, which set its temperature and push its body.
//
// Its hit points are _hpDamage, and landing on the terrain blasts the landing point with
// _damageIntensity and _damageRange. Blasts push, heat and wear it; hard knocks wear it; the
// freeze ray cools it. It is removed once: destroyed by damage or landing (with its effect and
// sound), cleared off screen when _clearPiece is set, or removed when the planet is reset or
// replaced (PlanetController::onPlanetReset).

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/Blast.h"
#include "game/core/GameController.h"
#include "game/voxel/TerrainDebris.h"

namespace engine {
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class DebrisPiece : public engine::Component, public game::BlastTarget, public game::TerrainDebris {
public:
    static constexpr float kMinTemperature = -1.0f;
    static constexpr float kMaxTemperature = 10.0f;
    // Pieces at or below this temperature stop cooling.
    static constexpr float kCoolStop = 0.1f;
    // A knock faster than this (m/s, relative) costs one hit point.
    static constexpr float kHardKnockSpeed = 10.0f;
    // Live pieces of the running program (for the headless report).
    static int LiveCount() { return _liveCount; }

    // Hit points.
    float _hpDamage = 5.0f;
    // Strength and radius of the landing blast.
    float _damageIntensity = 5.0f;
    float _damageRange = 10.0f;
    // Strength factor of the landing blast's terrain removal.
    float _amplitude = 1.0f;
    // Whether the landing blast's terrain removal throws new debris.
    bool _spawnDebris = true;
    // The effect template copied where the piece is destroyed; a small burst when unset.
    engine::Ref<engine::GameObject> _impactEffect;
    // A landing is a contact with this layer (the planet's terrain).
    int _bodyLayer = GameController::kPlanetBodyLayer;

    // Played once on destruction through the game controller's one-shot player.
    std::shared_ptr<const engine::AudioClip> _destroySound;
    // The renderer the piece takes its own material instance from (its own one when unset).
    engine::Ref<engine::MeshRenderer> _rend;
    // Random uniform scale range (min, max); used only when neither component is 1.
    engine::Vector2 _scale{1.0f, 1.0f};
    // Most random spin per axis at creation, radians per second.
    float _velocity = 1.0f;
    // The piece's body (on its own object); spawners push it.
    engine::Ref<engine::Rigidbody> _rb;
    // Remove the piece as soon as no camera sees it.
    bool _clearPiece = false;
    // A star's piece: cannot be frozen, and its destruction burns the whole atmosphere.
    bool _star = false;
    // Destruction has happened (DestroyObject ran).
    bool destroyed = false;

    // Sets the glow to temp clamped to -1..10 (nothing without a material).
    void SetTemperature(float temp) override;
    float Temperature() const;
    // A uniform scale; values below 0.5 become a random scale from 0.1 to 0.5.
    void ChangeScale(float scale) override;
    engine::Rigidbody* Body() const override;
    // A blast or beam at forcePos of strength intensity and radius range. A negative amplitude
    // (freezing) only cools an ordinary piece; otherwise the piece warms, is pushed and wears.
    void ApplyForce(const engine::Vector3& forcePos, float intensity, float range, float amplitude);
    // A blast through the piece's body on the debris layer: ApplyForce with the blast's centre,
    // intensity, radius and amplitude. Never changes terrain.
    bool TakeBlast(const game::Blast& blast, const engine::Collider* through) override;
    // Destroys the piece with its impact effect and sound, once.
    void DestroyObject();
    // Destroys the piece's object, once: how every way out ends (DestroyObject, the planet reset,
    // the off-screen clearing, leaving the planet's pull).
    void RemoveObject();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Cooling: one degree every _random seconds of game time while above kCoolStop.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnBecameInvisible() override;

private:
    // Adds delta to the temperature (clamped); nothing without a material.
    void Warm(float delta);

    // The piece's own copy of its renderer's material, so that its glow is its own.
    std::shared_ptr<engine::Material> _mat;
    // Seconds of game time per degree of cooling, a whole number from 6 to 11.
    float _random = 6.0f;
    // RemoveObject has run.
    bool _removed = false;
    static inline int _liveCount = 0;
};

}  // namespace game

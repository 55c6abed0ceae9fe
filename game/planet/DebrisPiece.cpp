/*
 * Runs a thrown rock from its random set-up in Awake to its removal. The temperature is held in
 * the material alone, so Update, Warm and Temperature read it back from there. Contacts and blasts
 * both lower _hpDamage and lead to DestroyObject, which shows the effects and then hands over to
 * RemoveObject. The planet reset and the off-screen clearing call RemoveObject directly, so those
 * pieces go without burst or sound. The flags destroyed and _removed turn repeated calls into
 * no-ops when several causes meet in one frame.
 */
#include "game/planet/DebrisPiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/GlobalShaderProperties.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameController.h"
#include "game/planet/PlanetController.h"

namespace game {

using namespace engine;

namespace {
constexpr std::string_view kTemperature = "_Temperature";
constexpr std::string_view kAtmosphereDamage = "_AtmosphereDamage";
// Radius of the burst a piece without its own impact effect leaves, per unit of scale.
constexpr float kBurstRadius = 0.6f;
// Damage to each ball the landing blast catches.
constexpr float kLandingBallDamage = 0.5f;
}  // namespace

// References set beforehand are kept; the look-ups fill only empty ones. Without a renderer _mat
// stays null, which the temperature methods test for.
void DebrisPiece::Awake() {
    ++_liveCount;
    if (!_rb) _rb = GetComponent<Rigidbody>();
    if (!_rend) _rend = GetComponent<MeshRenderer>();
    if (MeshRenderer* renderer = _rend.Get()) _mat = renderer->GetMaterial();

    Random& random = Random::Instance();
    Transform& t = GetTransform();
    if (_scale.x != 1.0f && _scale.y != 1.0f) t.SetLocalScale(Vector3(random.Range(_scale.x, _scale.y)));
    // The random offset and turn keep pieces thrown from one spot from starting out stacked and
    // aligned.
    t.SetPositionAndRotation(t.Position() + random.InsideUnitSphere(), random.Rotation());
    if (_velocity > 0.0f) {
        if (Rigidbody* body = _rb.Get()) {
            body->SetAngularVelocity(Vector3(random.Range(-_velocity, _velocity),
                                             random.Range(-_velocity, _velocity),
                                             random.Range(-_velocity, _velocity)));
        }
    }
    _random = static_cast<float>(random.RangeInt(6, 11));
}

void DebrisPiece::OnEnable() {
    _removed = false;
    // The callback captures this, so OnDisable has to drop it before the object goes away.
    PlanetController::onPlanetReset.Subscribe(this, [this] { RemoveObject(); });
}

void DebrisPiece::OnDisable() { PlanetController::onPlanetReset.Unsubscribe(this); }

void DebrisPiece::OnDestroy() { --_liveCount; }

void DebrisPiece::SetTemperature(float temp) {
    if (_mat) _mat->SetFloat(kTemperature, Mathf::Clamp(temp, kMinTemperature, kMaxTemperature));
}

float DebrisPiece::Temperature() const { return _mat ? _mat->GetFloat(kTemperature) : 0.0f; }

void DebrisPiece::Warm(float delta) {
    if (_mat) SetTemperature(_mat->GetFloat(kTemperature) + delta);
}

void DebrisPiece::ChangeScale(float scale) {
    if (scale < 0.5f) scale = Random::Instance().Range(0.1f, 0.5f);
    GetTransform().SetLocalScale(Vector3(scale));
}

Rigidbody* DebrisPiece::Body() const { return _rb.Get(); }

void DebrisPiece::Update() {
    if (!_mat) return;
    const float t = _mat->GetFloat(kTemperature);
    // With _random at 8, a step of 0.5 s takes off 0.0625 degrees. The test also leaves frozen
    // pieces alone: without it the clamp would lift one at -1 straight to 0.
    if (t > kCoolStop)
        _mat->SetFloat(kTemperature, Mathf::Clamp(t - Time::DeltaTime() / _random, 0.0f, 10.0f));
}

void DebrisPiece::OnCollisionEnter(const Collision& collision) {
    if (destroyed) return;
    if (collision.layer == _bodyLayer) {
        // Landing: the rock always blasts the ground it falls on and is gone, whatever its wear.
        game::DealBlast({.centre = GetTransform().Position(),
                         .radius = _damageRange,
                         .intensity = _damageIntensity,
                         .amplitude = _amplitude,
                         .spawnDebris = _spawnDebris,
                         .ballRadius = _damageRange,
                         .ballDamage = kLandingBallDamage,
                         .source = &GetGameObject()});
        DestroyObject();
        return;
    }
    // At the default 5 hit points the fifth hard knock destroys the piece; softer contacts only
    // warm it.
    if (collision.relativeSpeed > kHardKnockSpeed) _hpDamage -= 1.0f;
    Warm(Time::DeltaTime() * 10.0f);
    if (_hpDamage <= 0.0f) DestroyObject();
}

void DebrisPiece::ApplyForce(const Vector3& forcePos, float intensity, float range, float amplitude) {
    if (destroyed) return;
    if (amplitude < 0.0f && !_star) {
        Warm(-Time::DeltaTime() * 10.0f);
        return;
    }
    // Heat follows real exposure, so a slowed game heats as fast on screen; a paused one not at all.
    const float scale = Time::TimeScale();
    // DeltaTime shrinks with the time scale, and the division undoes that: 0.01 s at half speed
    // heats like 0.02 s at full speed. The test also avoids dividing by zero.
    if (scale > 0.0f) Warm(Time::DeltaTime() * 10.0f / scale * amplitude);
    if (Rigidbody* body = _rb.Get()) body->AddExplosionForce(intensity * 500.0f, forcePos, range);
    // Wear falls off linearly from the centre: intensity 1 halfway out for 0.02 s costs 0.02 * 50
    // * 0.5 = 0.5 hit points. A zero range must not reach the division.
    if (range > 0.0f) {
        const float distance = Distance(GetTransform().Position(), forcePos);
        _hpDamage -= Time::DeltaTime() * 50.0f * (1.0f - distance / range) * intensity;
    }
    if (_hpDamage <= 0.0f) DestroyObject();
}

bool DebrisPiece::TakeBlast(const game::Blast& blast, const Collider* through) {
    if (through && !through->IsTrigger() && through->Layer() == GameController::kDebrisLayer)
        ApplyForce(blast.centre, blast.intensity, blast.radius, blast.amplitude);
    return false;
}

void DebrisPiece::DestroyObject() {
    if (destroyed) return;
    // Set before the effects, so that a call arriving while they run returns at the guard above.
    destroyed = true;
    const Vector3 position = GetTransform().Position();
    if (const GameObject* effect = _impactEffect.Get())
        Instantiate(*effect, position, Quaternions::Identity);
    else
        ParticlePresets::SpawnExplosion(position, kBurstRadius * GetTransform().LocalScale().x);
    if (_destroySound && GameController::Control) GameController::Control->PlaySound(_destroySound, false);
    RemoveObject();
    if (_star) GlobalShaderProperties::SetFloat(kAtmosphereDamage, 1.0f);
}

void DebrisPiece::RemoveObject() {
    if (_removed) return;
    _removed = true;
    engine::Destroy(&GetGameObject());
}

void DebrisPiece::OnBecameInvisible() {
    if (_clearPiece && !destroyed) RemoveObject();
}

}  // namespace game

#include "game/planet/DebrisPiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/planet/PlanetController.h"

using namespace engine;

namespace {
constexpr std::string_view kTemperature = "_Temperature";
}

void DebrisPiece::Awake() {
    _rb = GetComponent<Rigidbody>();
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) _mat = renderer->GetMaterial();
    _random = static_cast<float>(Random::Instance().RangeInt(6, 11));
}

void DebrisPiece::OnEnable() {
    PlanetController::onPlanetReset.Subscribe(this, [this] { Destroy(&GetGameObject()); });
}

void DebrisPiece::OnDisable() { PlanetController::onPlanetReset.Unsubscribe(this); }

void DebrisPiece::SetTemperature(float temp) {
    if (_mat) _mat->SetFloat(kTemperature, Mathf::Clamp(temp, kMinTemperature, kMaxTemperature));
}

float DebrisPiece::Temperature() const { return _mat ? _mat->GetFloat(kTemperature) : 0.0f; }

void DebrisPiece::ChangeScale(float scale) {
    if (scale < 0.5f) scale = Random::Instance().Range(0.1f, 0.5f);
    GetTransform().SetLocalScale(Vector3(scale));
}

void DebrisPiece::Update() {
    if (!_mat) return;
    const float t = _mat->GetFloat(kTemperature);
    if (t > kCoolStop)
        _mat->SetFloat(kTemperature, Mathf::Clamp(t - Time::DeltaTime() / _random, 0.0f, 10.0f));
}

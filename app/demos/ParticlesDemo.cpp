// Particles with bloom: explosions going off in turn over a floor that their sparks bounce on, and
// a sparkle drawn round a force field's vortex.

#include <cmath>

#include "app/demos/DemoParts.h"
#include "app/demos/Demos.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleForceField.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// Sets off an explosion somewhere on the floor every 0.7 s of game time.
class Fireworks final : public Component {
public:
    void Update() override {
        _clock -= Time::DeltaTime();
        if (_clock > 0.0f) return;
        _clock += 0.7f;
        Random& r = Random::Instance();
        ParticlePresets::SpawnExplosion({r.Range(-4.0f, 4.0f), r.Range(0.5f, 2.5f), r.Range(-2.0f, 3.0f)},
                                        r.Range(1.0f, 2.0f));
    }

private:
    float _clock = 0.0f;
};

}  // namespace

void demo::BuildParticles(Scene& scene) {
    AddCameraAndSun(scene, {0.0f, 6.0f, -13.0f}, {0.0f, 1.5f, 0.0f});
    GameObject* floor = AddMesh(scene, "Floor", Primitives::Box({20.0f, 0.4f, 14.0f}),
                                Lit({0.18f, 0.19f, 0.22f}), {0.0f, -0.2f, 0.0f});
    floor->AddComponent<BoxCollider>()->SetSize({20.0f, 0.4f, 14.0f});
    scene.CreateGameObject("Fireworks")->AddComponent<Fireworks>();

    GameObject* field = scene.CreateGameObject("Vortex");
    field->GetTransform().SetPosition({6.0f, 2.5f, 2.0f});
    auto* force = field->AddComponent<ParticleForceField>();
    force->SetRadius(3.0f);
    force->SetVortex(6.0f);
    force->SetGravity(3.0f);
    auto* sparkle = field->AddComponent<ParticleSystem>();
    ParticlePresets::BeamSparkle(*sparkle, 3.0f);
}

// Lit meshes under a sun and three coloured point lights that circle them.

#include <cmath>

#include "app/demos/DemoParts.h"
#include "app/demos/Demos.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"

using namespace engine;

// Places six turning pieces in a ring round a glowing core, then sends three lamps round between
// the core and the ring.
void demo::BuildLights(Scene& scene) {
    AddCameraAndSun(scene, {0.0f, 7.0f, -14.0f}, {0.0f, 0.5f, 0.0f});
    // Lowered by half its 0.2 thickness, which puts the top face at y = 0.
    AddMesh(scene, "Floor", Primitives::Box({24.0f, 0.2f, 24.0f}), Lit({0.35f, 0.37f, 0.42f}),
            {0.0f, -0.1f, 0.0f});

    const auto rock = Primitives::Icosphere(0.9f, 2);
    const auto box = Primitives::Box(Vector3(1.2f));
    const Color palette[] = {{0.9f, 0.3f, 0.25f}, {0.95f, 0.8f, 0.3f}, {0.3f, 0.75f, 0.4f},
                             {0.3f, 0.5f, 0.95f}, {0.8f, 0.4f, 0.9f},  {0.9f, 0.9f, 0.9f}};
    for (int i = 0; i < 6; ++i) {
        // Six steps of 60 degrees round a circle of radius 4. Piece 1, for example, lands at about
        // x = 2, z = 3.46.
        const float a = float(i) / 6.0f * 6.2831853f;
        const Vector3 at{std::cos(a) * 4.0f, 0.9f, std::sin(a) * 4.0f};
        GameObject* go = AddMesh(scene, "Piece", i % 2 ? box : rock, Lit(palette[i]), at);
        auto* spin = go->AddComponent<Spinner>();
        // The z part grows with i, so every piece turns about a different axis, at speeds from 20
        // to 70 degrees a second.
        spin->axis = Normalized(Vector3(0.3f, 1.0f, 0.2f * float(i)));
        spin->degreesPerSecond = 20.0f + 10.0f * float(i);
    }
    GameObject* core = AddMesh(scene, "Core", Primitives::Sphere(1.1f, 32),
                               Lit({0.2f, 0.2f, 0.25f}, {0.2f, 1.2f, 2.4f}), {0.0f, 1.2f, 0.0f});
    core->AddComponent<Spinner>();

    const Color lights[] = {{1.0f, 0.35f, 0.2f}, {0.3f, 1.0f, 0.5f}, {0.35f, 0.5f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        // The black base colour leaves only the emission, so a lamp shows its own light's colour.
        // The starting position doesn't matter, as the Orbiter sets it on each update.
        GameObject* lamp = AddMesh(scene, "Lamp", Primitives::Sphere(0.15f, 12),
                                   Lit(Color::Black(), lights[i] * 4.0f), Vector3(0.0f));
        auto* light = lamp->AddComponent<Light>();
        light->SetType(LightType::Point);
        light->SetColor(lights[i]);
        light->SetIntensity(2.5f);
        light->SetRange(8.0f);
        auto* orbit = lamp->AddComponent<Orbiter>();
        orbit->radius = 2.6f;
        orbit->height = 1.6f;
        orbit->bob = 0.6f;
        // Phases of 0, 120 and 240 degrees with one common speed keep the lamps evenly spaced.
        // Their height swings between 1.0 and 2.2.
        orbit->phaseDegrees = 120.0f * float(i);
        orbit->degreesPerSecond = 40.0f;
    }
}

// Lines and trails: orbit rings drawn by line renderers, and comets that leave fading trails.

#include <cmath>
#include <vector>

#include "app/demos/DemoParts.h"
#include "app/demos/Demos.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

// Draws three rings round a glowing star, each with a comet that shares its radius and colour.
void demo::BuildLines(Scene& scene) {
    AddCameraAndSun(scene, {0.0f, 9.0f, -13.0f}, {0.0f, 0.0f, 0.0f});
    AddMesh(scene, "Star", Primitives::Sphere(1.0f, 32), Lit(Color::Black(), {4.0f, 2.4f, 0.8f}),
            Vector3(0.0f));

    const Color colours[] = {{0.3f, 0.8f, 1.0f}, {1.0f, 0.4f, 0.7f}, {0.6f, 1.0f, 0.4f}};
    for (int i = 0; i < 3; ++i) {
        const float radius = 3.0f + 2.0f * float(i);
        GameObject* ring = scene.CreateGameObject("Orbit");
        auto* line = ring->AddComponent<LineRenderer>();
        std::vector<Vector3> points;
        // The points stop one step short of the full circle, at 95/96 of a turn. The loop setting
        // below draws the closing segment, so repeating the first point would only add one of zero
        // length.
        for (int k = 0; k < 96; ++k) {
            const float a = float(k) / 96.0f * 6.2831853f;
            points.push_back({std::cos(a) * radius, 0.0f, std::sin(a) * radius});
        }
        line->SetPositions(points);
        line->SetLoop(true);
        line->SetWidth(0.04f, 0.04f);
        const Color faint{colours[i].r, colours[i].g, colours[i].b, 0.35f};
        line->SetColors(faint, faint);

        GameObject* comet = AddMesh(scene, "Comet", Primitives::Sphere(0.18f, 12),
                                    Lit(Color::Black(), colours[i] * 3.0f), Vector3(0.0f));
        auto* orbit = comet->AddComponent<Orbiter>();
        orbit->radius = radius;
        // Outer comets turn more slowly: 70, 55 and 40 degrees a second at radii 3, 5 and 7.
        orbit->degreesPerSecond = 70.0f - 15.0f * float(i);
        orbit->phaseDegrees = 100.0f * float(i);
        // The ring lies flat at y = 0, so the comet weaves up to 0.4 above and below it.
        orbit->bob = 0.4f;
        auto* trail = comet->AddComponent<TrailRenderer>();
        trail->SetTime(1.6f);
        trail->SetWidth(0.3f, 0.0f);
        // The tail keeps the comet's hue and drops only its alpha to 0, so it fades out without
        // turning dark while its width tapers to nothing.
        trail->SetColors(colours[i] * 2.0f, Color(colours[i].r, colours[i].g, colours[i].b, 0.0f));
    }
}

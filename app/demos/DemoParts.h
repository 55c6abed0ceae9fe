#pragma once

// Small pieces shared by the demo scenes: materials, a camera rig, and movers.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace demo {

// The engine's lit material in a colour, optionally glowing (HDR emission blooms).
std::shared_ptr<engine::Material> Lit(const engine::Color& color,
                                      const engine::Color& emission = engine::Color::Black());
// A main camera at position looking at target, and a sun.
engine::GameObject* AddCameraAndSun(engine::Scene& scene, const engine::Vector3& position,
                                    const engine::Vector3& target);
// An object drawing mesh with material.
engine::GameObject* AddMesh(engine::Scene& scene, const char* name, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material, const engine::Vector3& position);

// Turns its object about an axis, in degrees per second of game time.
class Spinner final : public engine::Component {
public:
    engine::Vector3 axis{0.0f, 1.0f, 0.0f};
    float degreesPerSecond = 30.0f;
    void Update() override;
};

// Moves its object on a circle about a centre.
class Orbiter final : public engine::Component {
public:
    engine::Vector3 centre{0.0f};
    float radius = 5.0f;
    float height = 0.0f;
    float degreesPerSecond = 45.0f;
    float phaseDegrees = 0.0f;
    // Up-and-down wobble while orbiting, in world units.
    float bob = 0.0f;
    void Update() override;
};

}  // namespace demo

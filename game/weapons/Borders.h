#pragma once

// The play-area border: a wall of trigger volumes around the scene. Whatever enters a wall has
// flown out of play and is removed: a weapon through its RemoveObject (so pooled projectiles go
// back to their pools and missiles leave their salvo's count), anything else destroyed. An object
// tagged "Dragon" takes the root of its hierarchy with it (a dragon is built from several
// objects).

#include "engine/core/Component.h"

namespace engine {
class Collider;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class Borders : public engine::Component {
public:
    // Distance from the world origin to the inner face of each wall, world units.
    static constexpr float kHalfExtent = 170.0f;
    // Thickness of the walls: more than the fastest projectile moves in one physics step.
    static constexpr float kThickness = 40.0f;

    // Removes the object behind other (see the class comment).
    void OnTriggerEnter(engine::Collider& other) override;

    // Removes object as the border does: a weapon through RemoveObject, anything else destroyed.
    static void RemoveFromPlay(engine::GameObject& object);
    // The six walls of a cube of half size kHalfExtent around the origin, under one new object.
    static engine::GameObject* AddToScene(engine::Scene& scene);
};

}  // namespace game

/*
 * Spins the object through its own transform, a positive _planetRotate giving a negative angle.
 */
#include "game/planet/Planet.h"

#include "engine/core/Transform.h"

namespace game {

void Planet::Update() {
    engine::Transform& transform = GetTransform();
    transform.Rotate(transform.Up() * -_planetRotate, engine::Space::Self);
}

}  // namespace game

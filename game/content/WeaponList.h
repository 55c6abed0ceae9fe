#pragma once

// The planet scene's weapon list: the colour palette and every weapon family's entries in list
// order, each with its held object or template and its initial colour, intensity, speed and
// cluster. Later families add their registration call to Build.

#include <span>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

class WeaponController;
class WeaponListBuilder;

class WeaponList {
public:
    // The palette the colour swatches show, in order.
    static std::span<const engine::Color> Palette();
    // Runs every family's registration into builder, in list order (also fills the palette of the
    // builder's controller).
    static void Build(WeaponListBuilder& builder);
    // The planet scene's weapons: a WeaponController on host (the planet controller's object), its
    // spawn point riding with camera a little ahead and below it, the inactive holder of the
    // templates, the scene's PoolManager, the play-area border, and the list built into it.
    static WeaponController* AddToScene(engine::Scene& scene, engine::GameObject& host,
                                        engine::Transform& camera);
};

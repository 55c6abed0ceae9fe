#pragma once

// The density functions of the voxel planet shapes, by voxel shape index (PlanetObject::voxelIndex):
// 0 solid sphere, 1 hollow sphere, 2 flat disc world, 3 snowman, 4 ring torus, 5 cube, 6 pumpkin.
// Density is sampled at generator-space points: below 0.5 (kTerrainSurface) is solid, 0.5 or more
// is air. Pure functions, callable from any thread.

#include "engine/math/Vector.h"

namespace game {

class VoxelShapes {
public:
    static constexpr int kShapeCount = 7;
    static constexpr float kTerrainSurface = 0.5f;
    static constexpr float kSphereScale = 14.5f;

    // Solid ball with its surface at radius 15.
    static float PopulateDefault(const engine::Vector3& w);
    // Shell between radius 11.8 and 15, air inside.
    static float PopulateHollow(const engine::Vector3& w);
    // Disc with its top at y 0.5, about 23 across, and a noisy rounded underside.
    static float PopulateFlatEarth(const engine::Vector3& w);
    // Three stacked spheres centred at y -9, 3 and 13.
    static float PopulateSnowman(const engine::Vector3& w);
    // Ring torus around the y axis, from radius 7 to 22.7.
    static float PopulateDonutEarth(const engine::Vector3& w);
    // Cube of edge 25.
    static float PopulateCubeEarth(const engine::Vector3& w);
    // Hollow squashed sphere. Sets glowingInterior when the point lies deep in the wall, where the
    // chunk marks the temperature grid hot; the returned density is then that of the hollow.
    static float PopulatePumpkin(const engine::Vector3& w, bool& glowingInterior);

    // The density of shape `shape` at w. Returns false (and leaves density alone) for an index
    // outside 0..6, whose points are never written.
    static bool Density(int shape, const engine::Vector3& w, float& density, bool& glowingInterior);
};

}  // namespace game

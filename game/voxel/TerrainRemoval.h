#pragma once

// The damage operations on one chunk's density field, apart from the chunk component: the
// spherical brush that carves, heats or cools, and the thin straight beam cut. They change only
// the grid they are given (a brush spanning several chunks takes one call per chunk; a point on
// the face two chunks share is changed and counted by each) and report what they removed, so the
// chunk can keep the planet statistics, record the glow and throw debris. All positions are in the
// generator's space.

#include "engine/math/Vector.h"

namespace game {

class VoxelGrid;
class VoxelTemperatureGrid;

class TerrainRemoval {
public:
    // Heating raises a temperature entry by up to kHeatRate per call, and only while the result
    // stays below kHeatCap; cooling lowers it by up to kCoolRate per call, only while entry +
    // kCoolRate * falloff is above kCoolFloor (so entries bottom out a little below -1).
    static constexpr float kHeatRate = 1.25f;
    static constexpr float kHeatCap = 0.5f;
    static constexpr float kCoolRate = 0.25f;
    static constexpr float kCoolFloor = -1.0f;
    // One debris piece is thrown per this many removed grid points.
    static constexpr float kPointsPerPiece = 7.5f;

    // The world generator's protected box: while enabled, points strictly inside
    // -size / 2 < w < size / 2 on all three axes are never changed.
    struct ProtectedBox {
        bool enabled = false;
        engine::Vector3 size{0.0f};
        bool Contains(const engine::Vector3& w) const;
    };

    // What one brush call did to its chunk.
    struct BrushResult {
        int removed = 0;                    // points turned from solid (< 0.5) to air
        bool touched = false;               // some point lay inside the brush and was not protected
        engine::Vector3 positionSum{0.0f};  // grid positions of the removed points, summed
        float temperatureSum = 0.0f;        // their temperature entries after this call, summed
    };

    // The spherical brush of radius brushSize at pos over the box round it (one point of margin,
    // clamped to the grid). A positive amplitude raises each point's density by up to amplitude
    // (falloff 1 - d / brushSize) and heats its temperature entry; a negative one only cools; zero
    // changes nothing but still touches. runningTemp (the chunk's _temp) follows every change made
    // to a temperature entry. With an empty temperature grid every entry reads 0 and none changes.
    static BrushResult Brush(VoxelGrid& grid, VoxelTemperatureGrid& temperature, const ProtectedBox& box,
                             const engine::Vector3& pos, float brushSize, float amplitude,
                             float& runningTemp);

    // The beam cut: every grid point within maxDistance of pos that lies on the ray from
    // gaussPoint through pos (within about 0.0045 radians, or 0.0063 for the outer band, seen from
    // gaussPoint) is made air, on both sides of pos; nothing behind gaussPoint. Returns the number
    // of points turned from solid to air.
    static int GaussCut(VoxelGrid& grid, const ProtectedBox& box, const engine::Vector3& pos,
                        const engine::Vector3& gaussPoint, float maxDistance);

    // Debris pieces thrown for this many removed points: none up to 7 (removed / 7.5 must exceed
    // 1), then one per whole 7.5.
    static int DebrisCount(int removed);
};

}  // namespace game

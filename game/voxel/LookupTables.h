#pragma once

// The marching-cubes tables shared by every voxel mesher (planet chunks, the gas giant, the
// solar bodies and the stand-alone meshers). Built at compile time; read-only for the whole
// program.
//
// Corner k of a cell sits at CornerTable[k] from the cell's lowest grid point. Edge e joins the
// corners EdgeIndexes[e][0] and EdgeIndexes[e][1], always ordered towards the positive axis, so
// that an edge shared by neighbouring cells is interpolated in the same direction by both. A cell's
// configuration has bit k set when corner k is air; TriangleTable[configuration] lists the edges
// that carry its triangle vertices, three per triangle (the classic 256-row table, 820 triangles).

#include <array>
#include <span>

#include "engine/math/Vector.h"

namespace game {

class LookupTables {
public:
    static const std::array<engine::Vector3Int, 8> CornerTable;
    // The same offsets as CornerTable, for code that works with plain three-int vectors.
    static const std::array<engine::Vector3Int, 8> CornerTableInt3;
    static const int CornerTableInt[8][3];
    static const int EdgeIndexes[12][2];
    // Row c: the edge indices of configuration c's triangle vertices, of exact length (a multiple
    // of three, no terminator).
    static const std::array<std::span<const int>, 256> TriangleTable;
};

}  // namespace game

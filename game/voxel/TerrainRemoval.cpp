/*
 * Edits one chunk's density values in place, with a spherical brush or a narrow beam, and tallies
 * the grid points that pass from solid to air. Both walks skip what the protected box contains and
 * count a point only when it starts below kSurface and ends at or above it, so a point that is
 * already air is not counted again. Meshing, debris and planet totals are left to the caller,
 * which works from the returned counts and sums.
 */
#include "game/voxel/TerrainRemoval.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "game/voxel/VoxelGrid.h"
#include "game/voxel/VoxelTemperatureGrid.h"

namespace game {

using namespace engine;

namespace {
constexpr float kSurface = 0.5f;

// First and one-past-last grid index of the brush box on one axis.
void BoxRange(float centre, float brushSize, int size, int& lo, int& hi) {
    // hi is exclusive, so size + 1 lets the last grid point be visited. With size 20, centre 3 and
    // brushSize 2.5, lo clamps from -0.5 to 0 and hi truncates 6.5 to 6, which visits points 0 to
    // 5.
    const float top = static_cast<float>(size + 1);
    lo = Mathf::TruncToInt(Mathf::Clamp(centre - 1.0f - brushSize, 0.0f, top));
    hi = Mathf::TruncToInt(Mathf::Clamp(centre + 1.0f + brushSize, 0.0f, top));
}
}  // namespace

bool TerrainRemoval::ProtectedBox::Contains(const Vector3& w) const {
    const Vector3 half = size / 2.0f;
    return enabled && w.x > -half.x && w.x < half.x && w.y > -half.y && w.y < half.y && w.z > -half.z &&
           w.z < half.z;
}

TerrainRemoval::BrushResult TerrainRemoval::Brush(VoxelGrid& grid, VoxelTemperatureGrid& temperature,
                                                  const ProtectedBox& box, const Vector3& pos,
                                                  float brushSize, float amplitude, float& runningTemp) {
    BrushResult result;
    const Vector3 l = pos - grid._chunkCentre;
    int x0, x1, y0, y1, z0, z1;
    BoxRange(l.x, brushSize, grid._size, x0, x1);
    BoxRange(l.y, brushSize, grid._size, y0, y1);
    BoxRange(l.z, brushSize, grid._size, z0, z1);
    const bool hasTemperature = !temperature.Empty();

    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            for (int z = z0; z < z1; ++z) {
                const Vector3Int p(x, y, z);
                const Vector3 pf(p);
                const float d = Distance(pf, l);
                // Passing this test means brushSize is above zero, so the division below is
                // defined and f falls from 1 at the centre towards 0 at the rim.
                if (!(d < brushSize) || box.Contains(grid._chunkCentre + pf)) continue;
                const float f = 1.0f - d / brushSize;

                float entry = 0.0f;
                if (hasTemperature) {
                    float& t = temperature.At(temperature.IndexOf(grid.TemperatureKey(p)));
                    // Taking the entry out and adding it back after the change moves runningTemp
                    // by the difference alone.
                    runningTemp -= t;
                    if (amplitude > 0.0f) {
                        // A step that would reach the cap is skipped whole, not shortened: from 0,
                        // f = 0.3 stores 0.375, while f = 0.5 would give 0.625 and leaves the
                        // entry at 0.
                        if (t + kHeatRate * f < kHeatCap) t += kHeatRate * f;
                    } else if (amplitude < 0.0f) {
                        // With f = 1 an entry of -1 still passes (-0.75 > -1) and drops to -1.25,
                        // where the test fails and cooling stops.
                        if (t + kCoolRate * f > kCoolFloor) t -= kCoolRate * f;
                    }
                    runningTemp += t;
                    entry = t;
                }

                if (amplitude >= 0.0f) {
                    float& density = grid._density[static_cast<size_t>(grid.GetIndex(x, y, z))];
                    const bool wasSolid = density < kSurface;
                    density += Mathf::Clamp01(f) * amplitude;
                    if (wasSolid && density >= kSurface) {
                        ++result.removed;
                        result.positionSum += pf;
                        result.temperatureSum += entry;
                    }
                }
                result.touched = true;
            }
        }
    }
    return result;
}

int TerrainRemoval::GaussCut(VoxelGrid& grid, const ProtectedBox& box, const Vector3& pos,
                             const Vector3& gaussPoint, float maxDistance) {
    const Vector3 b = Normalized(pos - gaussPoint);
    const int s = grid._size;
    int removed = 0;
    // i advances in the loop header, so the continue statements below keep it in step with
    // GetIndex(x, y, z).
    size_t i = 0;
    for (int x = 0; x <= s; ++x) {
        for (int y = 0; y <= s; ++y) {
            for (int z = 0; z <= s; ++z, ++i) {
                const Vector3 w = grid._chunkCentre + Vector3(x, y, z);
                if (!(Distance(pos, w) < maxDistance) || box.Contains(w)) continue;
                const Vector3 toGun = gaussPoint - w;
                // Only points on the far side of the gun (seen along the beam) can lie on the ray;
                // the rest are rejected before the square root of the normalisation.
                if (Dot(toGun, b) >= 0.0f) continue;
                // h is minus the cosine of the angle off the beam as seen from gaussPoint, so -1
                // is dead centre.
                const float h = Dot(Normalized(toGun), b);
                float& density = grid._density[i];
                const bool wasSolid = density < kSurface;
                if (h < -0.99999f) {
                    // This yields about 1, and the outer band about 0.50001, only just air. Taking
                    // the maximum keeps a point that is already higher from being lowered.
                    density = std::max(density, h + 2.0f);
                } else if (h < -0.99998f) {
                    density = std::max(density, h + 1.5f);
                } else {
                    continue;
                }
                if (wasSolid && density >= kSurface) ++removed;
            }
        }
    }
    return removed;
}

int TerrainRemoval::DebrisCount(int removed) {
    const float pieces = static_cast<float>(removed) / kPointsPerPiece;
    return pieces > 1.0f ? Mathf::TruncToInt(pieces) : 0;
}

}  // namespace game

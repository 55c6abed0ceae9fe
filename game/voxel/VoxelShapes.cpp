#include "game/voxel/VoxelShapes.h"

#include <algorithm>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Noise.h"

namespace game {

using namespace engine;

float VoxelShapes::PopulateDefault(const Vector3& w) {
    const float r = Magnitude(w);
    return r < kSphereScale - 1.0f ? -1.0f : r - kSphereScale;
}

float VoxelShapes::PopulateHollow(const Vector3& w) {
    const float r = Magnitude(w);
    float d = r < kSphereScale - 1.0f ? -1.0f : r - kSphereScale;
    if (r < 13.3f) d += 13.3f - r;
    return d;
}

float VoxelShapes::PopulateFlatEarth(const Vector3& w) {
    const float r = Magnitude(w);
    float d = Magnitude(w - Vector3(0.0f, 5.0f, 0.0f)) - 23.0f;
    if (r < 22.0f) d = -1.0f;
    // Above the disc: air. It reads 1 in the first cell above the surface (which shapes the top
    // face) and rises beyond, so that the empty sky over the disc does not count as terrain mass:
    // with a flat 1 everywhere above, half the box would be "mass" and the world could never die.
    if (w.y > 0.5f) return 1.0f + std::max(0.0f, w.y - 1.5f);
    if (w.y < -0.5f && r < 25.0f) {
        // The underside thins towards the rim (f falls to 0 at radius 25) and is roughened by noise.
        const float f = 1.0f - r / 25.0f;
        d = 1.1f * Noise::Perlin(w.x / 3.0f, w.z / 3.0f) + Mathf::Clamp(w.y / (-20.0f * f), 0.0f, 1.0f) - f;
    }
    return d;
}

float VoxelShapes::PopulateSnowman(const Vector3& w) {
    const float bottom = Magnitude(w - Vector3(0.0f, -9.0f, 0.0f));
    if (bottom < 10.0f) return bottom - 9.0f;
    const float middle = Magnitude(w - Vector3(0.0f, 3.0f, 0.0f));
    if (middle < 8.0f) return middle - 7.0f;
    const float head = Magnitude(w - Vector3(0.0f, 13.0f, 0.0f));
    if (head < 5.0f) return head - 4.0f;
    return 1.0f;
}

float VoxelShapes::PopulateDonutEarth(const Vector3& w) {
    const float h = Magnitude(Vector3(w.x, 0.0f, w.z));
    return std::sin(1.4f - h / 5.0f) + 0.5f + w.y * w.y / 40.0f;
}

float VoxelShapes::PopulateCubeEarth(const Vector3& w) {
    constexpr float kHalf = 12.5f;
    const bool outside =
        w.x > kHalf || w.y > kHalf || w.z > kHalf || w.x < -kHalf || w.y < -kHalf || w.z < -kHalf;
    return outside ? 1.0f : -1.0f;
}

float VoxelShapes::PopulatePumpkin(const Vector3& w, bool& glowingInterior) {
    const float h = Magnitude(Vector2(w.x, w.z));
    // 0.95 * y, computed the way the shape was tuned (y + y / -20), so the wall lands on the same
    // grid points.
    const float q = std::abs(w.y + w.y / -20.0f) + 5.0f * (1.0f - h / kSphereScale);
    const float l = std::sqrt(w.x * w.x + w.z * w.z + q * q);
    const float d = l - kSphereScale;
    glowingInterior = d < -1.0f;
    return glowingInterior ? kSphereScale - (l + 1.5f) : d;
}

bool VoxelShapes::Density(int shape, const Vector3& w, float& density, bool& glowingInterior) {
    glowingInterior = false;
    switch (shape) {
        case 0:
            density = PopulateDefault(w);
            return true;
        case 1:
            density = PopulateHollow(w);
            return true;
        case 2:
            density = PopulateFlatEarth(w);
            return true;
        case 3:
            density = PopulateSnowman(w);
            return true;
        case 4:
            density = PopulateDonutEarth(w);
            return true;
        case 5:
            density = PopulateCubeEarth(w);
            return true;
        case 6:
            density = PopulatePumpkin(w, glowingInterior);
            return true;
        default:
            return false;
    }
}

}  // namespace game

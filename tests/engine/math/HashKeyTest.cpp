/*
 * Checks two kinds of hash key: WeldKey, which stands for an exact float position, and
 * Vector3IntHash, which hashes integer grid coordinates. Keys are first compared directly, then
 * used in a map that merges shared triangle corners; the last test hashes a grid and counts
 * distinct values.
 */
#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

#include "engine/math/Vector3IntHash.h"
#include "engine/math/WeldKey.h"

namespace engine {
namespace {

TEST(WeldKeyTest, ExactPositionsOnly) {
    // Both zeros compare equal but differ in their bits, so a hash of the raw bytes would break
    // the map's rule that equal keys hash equally.
    EXPECT_EQ(WeldKey({0.0f, -0.0f, 1.0f}), WeldKey({-0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(WeldKey({0.0f, -0.0f, 1.0f}).Hash(), WeldKey({-0.0f, 0.0f, 1.0f}).Hash());
    EXPECT_EQ(WeldKey({1.5f, 2.25f, -3.0f}), WeldKey({1.5f, 2.25f, -3.0f}));
    // One float step is already another key: there is no tolerance.
    EXPECT_NE(WeldKey({1.0f, 2.0f, 3.0f}), WeldKey({1.0f, 2.0f, std::nextafter(3.0f, 4.0f)}));
    EXPECT_NE(WeldKey({1.0f, 2.0f, 3.0f}), WeldKey({2.0f, 1.0f, 3.0f}));
    EXPECT_NE(WeldKey({1.0f, 2.0f, 3.0f}), WeldKey({3.0f, 2.0f, 1.0f}));
}

TEST(WeldKeyTest, WeldsSharedCornersInAMap) {
    // Two triangles of a quad share an edge: six corners, four distinct positions.
    const Vector3 corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, -0.0f}, {1, 1, 0}, {0, 1, 0}};
    std::unordered_map<WeldKey, uint32_t> index;
    std::vector<uint32_t> remap;
    for (const Vector3& p : corners) {
        // A new corner takes the map's size as its number and a repeat keeps the first one, so the
        // fourth corner, with its negative zero, gets 0 again.
        const auto [it, inserted] = index.try_emplace(WeldKey(p), static_cast<uint32_t>(index.size()));
        remap.push_back(it->second);
    }
    EXPECT_EQ(index.size(), 4u);
    EXPECT_EQ(remap, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(Vector3IntHashTest, MapOfGridCoordinatesHasFewCollisions) {
    std::unordered_map<Vector3Int, int, Vector3IntHash> map;
    std::unordered_set<size_t> hashes;
    const Vector3IntHash hash;
    for (int x = -8; x < 8; ++x)
        for (int y = -8; y < 8; ++y)
            for (int z = -8; z < 8; ++z) {
                map[{x, y, z}] = x * 10000 + y * 100 + z;
                hashes.insert(hash({x, y, z}));
            }
    EXPECT_EQ(map.size(), 4096u);
    EXPECT_EQ(map.at({-3, 4, 7}), -3 * 10000 + 4 * 100 + 7);
    EXPECT_EQ(hashes.size(), 4096u);
    EXPECT_NE(hash({1, 2, 3}), hash({3, 2, 1}));
    // The low bits alone (what a small power-of-two table uses) must also spread the grid.
    std::unordered_set<size_t> low;
    // Spreading 64 points at random over 256 slots would fill about 57.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            for (int z = 0; z < 4; ++z) low.insert(hash({x, y, z}) & 255u);
    EXPECT_GT(low.size(), 50u);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// Every face of a closed primitive around the origin must face outwards: the renderer culls the
// others.
TEST(PrimitivesTest, TrianglesFaceOutwards) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
    };
    const Case cases[] = {{"box", Primitives::Box({1, 2, 3})},
                          {"sphere", Primitives::Sphere(1.0f, 16)},
                          {"icosphere", Primitives::Icosphere(1.0f, 2)}};
    for (const Case& c : cases) {
        const auto v = c.mesh->Vertices();
        const auto idx = c.mesh->Indices();
        ASSERT_GT(idx.size(), 0u) << c.name;
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vector3 a = v[idx[i]], b = v[idx[i + 1]], d = v[idx[i + 2]];
            const Vector3 n = glm::cross(b - a, d - a);
            if (glm::length(n) < 1e-6f) continue;  // pole slivers of the UV sphere
            EXPECT_GT(glm::dot(n, (a + b + d) / 3.0f), 0.0f) << c.name << " triangle " << i / 3;
        }
        EXPECT_EQ(c.mesh->Normals().size(), v.size()) << c.name;
    }
    EXPECT_EQ(Primitives::Icosphere(1.0f, 1)->IndexCount(), 80u * 3u);
}

}  // namespace

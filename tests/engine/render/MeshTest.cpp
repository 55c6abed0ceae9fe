/*
 * Checks the CPU side of meshes, bounds and textures, with no renderer involved. The Mesh tests
 * cover the version numbers that tell which vertex stream has changed, the clockwise winding that
 * normals follow, and the index ranges of submeshes; three of them start from the same small
 * triangle. The texture tests cover storage size, precision and versions.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture3D.h"

namespace engine {
namespace {

Mesh Triangle() {
    Mesh mesh;
    const Vector3 positions[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh.SetVertices(positions);
    const uint32_t indices[] = {0, 1, 2};
    mesh.SetTriangles(indices);
    return mesh;
}

TEST(Mesh, EachStreamHasItsOwnVersion) {
    Mesh mesh = Triangle();
    uint64_t before[static_cast<size_t>(MeshStream::Count)];
    for (size_t s = 0; s < std::size(before); ++s) before[s] = mesh.Version(static_cast<MeshStream>(s));

    const Color colors[] = {Color::Red(), Color::Green(), Color::Blue()};
    mesh.SetColors(colors);
    for (size_t s = 0; s < std::size(before); ++s) {
        const auto stream = static_cast<MeshStream>(s);
        if (stream == MeshStream::Colors) {
            EXPECT_GT(mesh.Version(stream), before[s]);
        } else {
            EXPECT_EQ(mesh.Version(stream), before[s]) << "stream " << s;
        }
    }
}

TEST(Mesh, VersionsNeverRepeatAcrossMeshes) {
    Mesh a = Triangle();
    Mesh b = Triangle();
    // The two meshes hold equal data, yet their versions differ, so a remembered version number
    // cannot match another mesh by accident.
    EXPECT_NE(a.Version(MeshStream::Positions), b.Version(MeshStream::Positions));
    const Mesh copy = a;
    EXPECT_NE(copy.ResourceId(), a.ResourceId());
}

TEST(Mesh, NormalsPointOutOfClockwiseFronts) {
    Mesh mesh = Triangle();  // clockwise seen from -z, looking along +z
    // The edges give cross((0, 1, 0), (1, 0, 0)) = (0, 0, -1), which points at the viewer who sees
    // the triangle as clockwise.
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.Normals().size(), 3u);
    for (const Vector3& n : mesh.Normals()) {
        EXPECT_NEAR(n.x, 0.0f, 1e-6f);
        EXPECT_NEAR(n.y, 0.0f, 1e-6f);
        EXPECT_NEAR(n.z, -1.0f, 1e-6f);
    }
}

TEST(Mesh, SubMeshesKeepTheirOwnRanges) {
    Mesh mesh;
    const Vector3 positions[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 5}};
    mesh.SetVertices(positions);
    const uint32_t first[] = {0, 1, 2};
    const uint32_t second[] = {1, 3, 2, 2, 3, 4};
    mesh.SetTriangles(first, 0);
    mesh.SetTriangles(second, 1);
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.IndexCount(), 9u);

    const uint32_t bigger[] = {0, 1, 2, 2, 1, 3};
    // Submesh 0 grows from 3 to 6 indices, so submesh 1 must move from start 3 to start 6 with its
    // contents unchanged.
    mesh.SetTriangles(bigger, 0);
    EXPECT_EQ(std::vector<uint32_t>(mesh.Triangles(0).begin(), mesh.Triangles(0).end()),
              std::vector<uint32_t>(std::begin(bigger), std::end(bigger)));
    EXPECT_EQ(std::vector<uint32_t>(mesh.Triangles(1).begin(), mesh.Triangles(1).end()),
              std::vector<uint32_t>(std::begin(second), std::end(second)));
    EXPECT_EQ(mesh.SubMeshes()[1].indexStart, 6u);

    mesh.SetSubMeshCount(1);
    EXPECT_EQ(mesh.IndexCount(), 6u);
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(0, 0, 0));
    // The z of 5 comes from vertex 4, which no remaining triangle uses: the bounds cover all
    // vertices, not just the indexed ones.
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(2, 1, 5));
}

TEST(Bounds, TransformedBoxHoldsTheTransformedCorners) {
    const Bounds box = Bounds::FromMinMax({-1, -2, -3}, {1, 2, 3});
    const Matrix4x4 m = glm::mat4_cast(Euler(30, 45, 10)) * 2.0f;
    Matrix4x4 transform = m;
    // The factor 2 above scaled the whole matrix, its bottom-right 1 included; replacing the last
    // column sets the translation and puts that 1 back.
    transform[3] = Vector4(5, -1, 2, 1);
    const Bounds moved = box.Transformed(transform);
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks a sign: 5 is binary 101 and gives (1, -2, 3).
        const Vector3 local{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 2.0f : -2.0f, corner & 4 ? 3.0f : -3.0f};
        const Vector3 world = Vector3(transform * Vector4(local, 1.0f));
        Bounds slack = moved;
        slack.extents += Vector3(1e-4f);
        EXPECT_TRUE(slack.Contains(world)) << corner;
    }
}

TEST(Texture, PixelsRoundTripPerFormat) {
    Texture2D rgba(4, 2);
    rgba.SetPixel(3, 1, Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_NEAR(rgba.GetPixel(3, 1).g, 0.5f, 1.0f / 255.0f);
    EXPECT_EQ(rgba.Data().size(), 4u * 2u * 4u);

    Texture2D mask(3, 3, TextureFormat::R8);
    mask.SetPixel(1, 2, Color(0.25f, 0.9f, 0.9f, 0.9f));
    // 0.25 * 255 is 63.75, which a byte cannot hold exactly, so the value returns within one step
    // of 1/255.
    EXPECT_NEAR(mask.GetPixel(1, 2).r, 0.25f, 1.0f / 255.0f);
    EXPECT_EQ(mask.Data().size(), 9u);

    Texture3D volume(2, 3, 4, TextureFormat::RGBAFloat);
    volume.SetPixel(1, 2, 3, Color(4.0f, -1.0f, 0.5f, 2.0f));
    // Float texels keep values outside 0 to 1 exactly, and texels that were not written read as
    // clear.
    EXPECT_EQ(volume.GetPixel(1, 2, 3), Color(4.0f, -1.0f, 0.5f, 2.0f));
    EXPECT_EQ(volume.GetPixel(0, 0, 0), Color::Clear());

    const uint64_t version = volume.Version();
    volume.Apply();
    EXPECT_GT(volume.Version(), version);
}

}  // namespace
}  // namespace engine

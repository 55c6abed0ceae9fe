/*
 * Checks the geometry that UiBatch and RibbonBuilder produce, by reading the vertices back.
 * UiBatch appends six vertices a quad and groups neighbours into commands, runs of consecutive
 * vertices with the same texture, scissor and material. RibbonBuilder turns a line of points into
 * pairs of vertices, one on either edge of a band that faces the camera.
 */
#include "engine/render/UiBatch.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RibbonBuilder.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(UiBatch, QuadsShareRunsUntilTextureScissorOrMaterialChange) {
    Texture2D atlas(8, 8, TextureFormat::R8);
    Texture2D icon(4, 4);
    auto effect = Material::Create("Ui");
    UiBatch batch;
    batch.AddQuad({0, 0, 100, 50}, Color::White(), 8.0f);
    // The solid quad before this needs no texture, so its run takes on the atlas here instead of
    // ending.
    batch.AddGlyph({10, 10, 8, 12}, atlas, {0, 0, 0.5f, 0.5f}, Color::Black());
    batch.AddQuad({0, 60, 100, 50}, Color::Red());              // solid: fits the atlas run
    batch.AddTexturedQuad({0, 0, 16, 16}, icon, {0, 0, 1, 1});  // another texture: new run
    batch.SetScissor({0, 0, 50, 50});
    batch.AddQuad({0, 0, 100, 100}, Color::Blue());  // clipped: new run
    batch.AddQuad({5, 5, 10, 10}, Color::Blue());    // same clip: same run
    batch.ClearScissor();
    batch.AddMaterialQuad({0, 0, 640, 360}, *effect);
    batch.AddQuad({0, 0, 0, 10}, Color::Blue());  // empty: dropped

    const auto commands = batch.Commands();
    ASSERT_EQ(commands.size(), 4u);
    // Three quads make 18 vertices. With 6 for the icon and 12 for the clipped pair, the material
    // run starts at 36 and ends at 42, which leaves nothing for the quad of zero width.
    EXPECT_EQ(commands[0].vertexCount, 18u);
    EXPECT_EQ(commands[0].texture, &atlas);
    EXPECT_EQ(commands[1].texture, &icon);
    EXPECT_FALSE(commands[1].scissor);
    EXPECT_TRUE(commands[2].scissor);
    EXPECT_EQ(commands[2].scissorRect, (ScreenRect{0, 0, 50, 50}));
    EXPECT_EQ(commands[2].vertexCount, 12u);
    EXPECT_EQ(commands[3].material, effect.get());
    EXPECT_EQ(commands[3].firstVertex, 36u);
    EXPECT_EQ(batch.Vertices().size(), 42u);
}

TEST(UiBatch, QuadsPastTheCapAreDropped) {
    Texture2D atlas(8, 8, TextureFormat::R8);
    UiBatch batch;
    // Asks for 100 quads more than fit. The first scissor has zero width, yet the count must still
    // reach the cap, so the batch may not drop glyphs for lying outside the scissor.
    for (size_t i = 0; i < UiBatch::kMaxVertices / 6 + 100; ++i) {
        batch.AddGlyph({1, 1, 8, 12}, atlas, {0, 0, 1, 1}, Color::Black());
        if (i % 1000 == 0) batch.SetScissor({0, 0, float(i), 50});  // a run now and then
    }
    EXPECT_EQ(batch.Vertices().size(), UiBatch::kMaxVertices);
    size_t counted = 0;
    for (const UiBatch::Command& c : batch.Commands()) {
        // Runs must follow one another without gap or overlap. A dropped quad that still
        // lengthened its run would push the total past the cap.
        EXPECT_EQ(c.firstVertex, counted);
        counted += c.vertexCount;
    }
    EXPECT_EQ(counted, UiBatch::kMaxVertices) << "the runs cover exactly the vertices kept";
}

TEST(UiBatch, VerticesCarryTheShapeForTheSignedDistance) {
    Texture2D atlas(8, 8, TextureFormat::R8);
    UiBatch batch;
    batch.AddQuad({10, 20, 100, 40}, Color::White(), 500.0f);
    batch.AddGlyph({0, 0, 8, 8}, atlas, {0.25f, 0.5f, 0.25f, 0.5f}, Color::White());
    const auto v = batch.Vertices();
    float minX = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 6; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxY = std::max(maxY, v[i].position.y);
        // The six vertices repeat the quad's half size and radius; the local position is what
        // differs between corners, 50 to either side of the centre in x.
        EXPECT_EQ(v[i].halfSize, Vector2(50, 20));
        EXPECT_FLOAT_EQ(v[i].radius, 20.0f) << "the radius is capped at half the short side";
        EXPECT_EQ(std::abs(v[i].local.x), 50.0f);
        EXPECT_FLOAT_EQ(v[i].mode, 0.0f);
    }
    EXPECT_FLOAT_EQ(minX, 10.0f);
    EXPECT_FLOAT_EQ(maxY, 60.0f);
    float maxU = 0.0f;
    // Vertices 6 to 11 are the glyph, marked by mode 2 where the solid quad has 0. Its uv
    // rectangle is corner and size, so the right edge is 0.25 + 0.25 = 0.5.
    for (int i = 6; i < 12; ++i) {
        maxU = std::max(maxU, v[i].uv.x);
        EXPECT_FLOAT_EQ(v[i].mode, 2.0f);
    }
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST(RibbonBuilder, RibbonFacesTheCameraWithThePointsWidth) {
    CameraProjection camera;
    camera.SetPerspective(60.0f, 0.1f, 100.0f);
    camera.SetPose({0, 0, -10}, Quaternions::Identity);
    const StripPoint points[] = {{{-2, 0, 0}, 0.5f, Color::Red()},
                                 {{0, 1, 0}, 1.0f, Color::Green()},
                                 {{2, 0, 0}, 0.2f, Color::Blue()}};
    std::vector<RibbonBuilder::Vertex> out;
    RibbonBuilder::Build(points, false, camera, out);
    ASSERT_EQ(out.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        // Vertices 2i and 2i + 1 are the two edges at point i. The step between them must be as
        // long as the point's width and at right angles to the line towards the camera.
        const Vector3 across = out[2 * i + 1].position - out[2 * i].position;
        EXPECT_NEAR(Magnitude(across), points[i].width, 1e-5f);
        EXPECT_NEAR(Dot(Normalized(across), Normalized(camera.Position() - points[i].position)), 0.0f, 1e-5f);
        EXPECT_EQ(out[2 * i].color, points[i].color);
    }
    EXPECT_FLOAT_EQ(out[0].uv.x, 0.0f);
    // The two segments are equally long, so 0.5 is the middle both by length and by point count.
    EXPECT_FLOAT_EQ(out[2].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(out[5].uv.x, 1.0f);

    out.clear();
    RibbonBuilder::Build(points, true, camera, out);
    // Closing the loop repeats the first point: (3 + 1) * 2 = 8 vertices.
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[6].position, out[0].position) << "a loop ends where it began";
}

}  // namespace
}  // namespace engine

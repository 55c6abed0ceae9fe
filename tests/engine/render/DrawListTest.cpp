/*
 * Tests how the items, strips and particles of a frame become one ordered list of draw entries.
 * Build drops items by layer mask and frustum, then orders the rest by render queue, with opaque
 * items grouped by material and transparent entries sorted by depth. The tests mark items with
 * tags and compare the tags in draw order. The last test sends a frame through NullRenderer and
 * reads its counters.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

// A camera at the origin looking along +z and items along that axis.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame.camera.SetPixelSize(640, 360);
        frame.camera.SetPerspective(60.0f, 0.1f, 500.0f);
        // The order of creation matters: opaqueA is older than opaqueB, which decides whose group
        // is drawn first.
        opaqueA = std::make_shared<Material>(Shader::Find("Standard"));
        opaqueB = std::make_shared<Material>(Shader::Find("Standard"));
        glass = std::make_shared<Material>(Shader::Find("Standard"));
        glass->SetBlendMode(BlendMode::AlphaBlend);
    }

    // The item keeps raw pointers, so the mesh and the material must live as long as the frame is
    // used. The tag is how the tests recognise the item afterwards.
    void Add(const Material& material, float z, uint64_t tag, uint32_t layer = 0, float x = 0.0f) {
        DrawItem item;
        item.mesh = sphere.get();
        item.material = &material;
        item.model = glm::translate(Matrix4x4(1.0f), Vector3(x, 0.0f, z));
        item.tag = tag;
        item.layer = layer;
        frame.items.push_back(item);
    }

    std::vector<uint64_t> DrawnTags() const {
        std::vector<uint64_t> tags;
        for (const DrawList::Entry& e : list.Entries()) {
            // Strips and particles are not in frame.items, so the index of such an entry must not
            // be looked up there.
            if (e.kind == DrawList::Kind::Mesh) tags.push_back(frame.items[e.index].tag);
        }
        return tags;
    }

    std::shared_ptr<Mesh> sphere = testing::MakeSphere(0.5f, Color::White(), 6, 8);
    std::shared_ptr<Material> opaqueA, opaqueB, glass;
    RenderFrame frame;
    DrawList list;
};

TEST_F(DrawListTest, OpaqueGroupsByMaterialFrontToBackThenTransparentBackToFront) {
    // The opaque depths are 30, 5 and 8 for tags 2, 4 and 6. Depth alone would give 4, 6, 2, while
    // grouping by material gives 4, 2, 6.
    Add(*glass, 10.0f, 1);
    Add(*opaqueA, 30.0f, 2);
    Add(*glass, 40.0f, 3);
    Add(*opaqueA, 5.0f, 4);
    Add(*glass, 20.0f, 5);
    Add(*opaqueB, 8.0f, 6);
    list.Build(frame);

    const std::vector<uint64_t> tags = DrawnTags();
    ASSERT_EQ(tags.size(), 6u);
    // Opaque first, each material's items together (same shader: the older material first),
    // nearest first; then the transparent ones, farthest first.
    EXPECT_EQ(std::vector<uint64_t>(tags.begin(), tags.begin() + 3), std::vector<uint64_t>({4, 2, 6}));
    EXPECT_EQ(std::vector<uint64_t>(tags.begin() + 3, tags.end()), std::vector<uint64_t>({3, 5, 1}));
}

TEST_F(DrawListTest, QueuesOrderBeforeDepth) {
    auto background = std::make_shared<Material>(Shader::Find("Standard"));
    background->SetRenderQueue(RenderQueue::Background);
    auto overlay = std::make_shared<Material>(Shader::Find("Standard"));
    overlay->SetBlendMode(BlendMode::Additive);
    overlay->SetRenderQueue(RenderQueue::Overlay);
    // Depth works against the queues here: sorted farthest first, the overlay at 90 would come
    // before the glass at 5, but its queue puts it last.
    Add(*overlay, 90.0f, 1);
    Add(*glass, 5.0f, 2);
    Add(*opaqueA, 50.0f, 3);
    Add(*background, 2.0f, 4);
    list.Build(frame);
    EXPECT_EQ(DrawnTags(), std::vector<uint64_t>({4, 3, 2, 1}));
}

TEST_F(DrawListTest, CullsOutsideTheFrustumAndOffMaskLayersAndReportsTheirTags) {
    Add(*opaqueA, 10.0f, 1);
    Add(*opaqueA, -10.0f, 2);           // behind the camera
    Add(*opaqueA, 10.0f, 3, 0, 50.0f);  // far to the side
    Add(*opaqueA, 600.0f, 4);           // past the far plane
    Add(*opaqueA, 10.0f, 5, 5);         // layer not drawn
    // At z = 10 the view reaches 10 * tan(30 degrees) * 640 / 360 = 10.26 to each side. A centre
    // at x = 10.6 is about 0.23 outside the slanted side plane, less than the sphere's extent, so
    // the item is kept.
    Add(*opaqueA, 10.0f, 6, 0, 10.6f);  // centre outside, but the sphere pokes in
    // Clears bit 5 alone: tag 5 is dropped although it is in view, and the items on layer 0 are
    // still drawn.
    frame.cullingMask = ~(1u << 5);
    list.Build(frame);
    EXPECT_EQ(DrawnTags(), std::vector<uint64_t>({1, 6}));
    std::vector<uint64_t> culled(list.CulledTags().begin(), list.CulledTags().end());
    // Culled tags come in the order the items were added, and with the two visible ones they
    // account for all six.
    EXPECT_EQ(culled, std::vector<uint64_t>({2, 3, 4, 5}));
    EXPECT_EQ(list.VisibleItemCount(), 2u);
}

TEST_F(DrawListTest, StripsAndParticlesSortWithTransparentItems) {
    Add(*glass, 10.0f, 1);
    // Depths 30, 10 and 3 give strip, glass sphere, particles from back to front. The opaque
    // sphere at 50 is still drawn before them.
    const StripPoint far[] = {{{-1, 0, 30}, 0.1f, Color::White()}, {{1, 0, 30}, 0.1f, Color::White()}};
    frame.AddStrip(far);
    const ParticleInstance near[] = {{{0, 0, 3}, 1.0f, Color::White(), 0.0f}};
    frame.AddParticles(near);
    Add(*opaqueA, 50.0f, 2);
    list.Build(frame);
    ASSERT_EQ(list.Entries().size(), 4u);
    EXPECT_EQ(list.Entries()[0].kind, DrawList::Kind::Mesh);  // opaque first
    EXPECT_EQ(list.Entries()[1].kind, DrawList::Kind::Strip);
    EXPECT_EQ(list.Entries()[2].kind, DrawList::Kind::Mesh);
    EXPECT_EQ(list.Entries()[3].kind, DrawList::Kind::Particles);
}

TEST_F(DrawListTest, NullRendererCountsWhatItWouldDraw) {
    Add(*opaqueA, 10.0f, 1);
    Add(*opaqueA, -10.0f, 2);
    const StripPoint points[] = {{{-1, 0, 5}, 0.1f, Color::White()},
                                 {{0, 1, 5}, 0.1f, Color::White()},
                                 {{1, 0, 5}, 0.1f, Color::White()}};
    frame.AddStrip(points);
    frame.ui.AddQuad({0, 0, 10, 10}, Color::White());
    NullRenderer renderer;
    renderer.Render(frame);
    EXPECT_EQ(renderer.Stats().visibleItems, 1u);
    EXPECT_EQ(renderer.Stats().culledItems, 1u);
    // One visible sphere, one strip and the UI quad make three; the culled sphere costs no draw
    // call.
    EXPECT_EQ(renderer.Stats().drawCalls, 3u);
    EXPECT_EQ(renderer.Stats().triangles, sphere->IndexCount() / 3 + 4);
    ASSERT_EQ(renderer.CulledTags().size(), 1u);
    EXPECT_EQ(renderer.CulledTags()[0], 2u);
    Image image;
    // This renderer counts without producing pixels, so there is no frame to capture.
    EXPECT_FALSE(renderer.CaptureFrame(image));
}

}  // namespace
}  // namespace engine

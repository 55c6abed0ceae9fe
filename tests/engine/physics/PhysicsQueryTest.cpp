/*
 * Checks the overlap and ray queries of the physics world: what they find, in which order, and how
 * filters and buffers limit the result. The tests place shapes at known spots and compare the hits
 * with distances worked out by hand. Most of them never step the world, since queries must answer
 * from its present state. Meshes get special care, because they count as surfaces, may be empty
 * and may hold unusable triangles.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine {
namespace {

class PhysicsQueryTest : public PhysicsTestWorld {};

TEST_F(PhysicsQueryTest, BufferFormsWriteAtMostTheBufferAndKeepTheDocumentedOnes) {
    std::vector<ColliderHandle> boxes;
    // Five unit boxes stand along z at 0, 2, 4, 6 and 8, with gaps of 1 between them. The position
    // in the list gives the expected order along a ray.
    for (int i = 0; i < 5; ++i) boxes.push_back(StaticBox({0.0f, 0.0f, 2.0f * i}, Vector3(0.5f), 100 + i));

    const std::vector<OverlapHit> all = world.OverlapSphere({0, 0, 4}, 10.0f);
    ASSERT_EQ(all.size(), 5u);
    std::array<OverlapHit, 3> small{};
    // The fill values are no real hits, so an entry that the query left unwritten fails the
    // comparison with the full list.
    small.fill(OverlapHit{ColliderHandle{}, 777});
    std::array<OverlapHit, 4> guarded{};
    // The query gets only the first three entries; this marker in the fourth shows a write past
    // the span.
    guarded[3].userData = 999;
    EXPECT_EQ(world.OverlapSphere({0, 0, 4}, 10.0f, std::span(guarded).first(3)), 3u);
    EXPECT_EQ(guarded[3].userData, 999u);
    EXPECT_EQ(world.OverlapSphere({0, 0, 4}, 10.0f, std::span(small)), 3u);
    // The buffer form must give the same first entries in the same order as the vector form.
    for (size_t i = 0; i < small.size(); ++i) EXPECT_EQ(small[i].collider, all[i].collider);
    // An empty buffer is allowed and gives 0, although five colliders match.
    EXPECT_EQ(world.OverlapSphere({0, 0, 4}, 10.0f, std::span<OverlapHit>{}), 0u);

    // Rays: one hit per collider, nearest first; the buffer keeps the nearest.
    const std::vector<RaycastHit> hits = world.RaycastAll({0, 0, -5}, {0, 0, 1}, 100.0f);
    ASSERT_EQ(hits.size(), 5u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider, boxes[i]);
        // The first box's near face is at z = -0.5, 4.5 from the start, and each further box adds
        // 2.
        EXPECT_NEAR(hits[i].distance, 4.5f + 2.0f * i, 1e-3f);
    }
    std::array<RaycastHit, 2> two{};
    // Shot from the far end, so the nearest are the boxes made last. A buffer filled in creation
    // order would fail here.
    EXPECT_EQ(world.RaycastAll({0, 0, 20}, {0, 0, -1}, 100.0f, std::span(two)), 2u);
    EXPECT_EQ(two[0].collider, boxes[4]);
    EXPECT_EQ(two[1].collider, boxes[3]);
}

TEST_F(PhysicsQueryTest, TriggerFlagAndLayerMaskSelectColliders) {
    // The trigger covers z = -1 to 1 on layer 2 and the solid z = 2 to 4 on layer 5. Each shape
    // below spans both.
    const ColliderHandle trigger = StaticBox({0, 0, 0}, Vector3(1.0f), 1, 2, true);
    const ColliderHandle solid = StaticBox({0, 0, 3}, Vector3(1.0f), 2, 5);

    struct Case {
        QueryFilter filter;
        bool trigger;
        bool solid;
    };
    // Both conditions must hold: a collider is found if its layer is in the mask and, for a
    // trigger, if the flag lets triggers in. Layer 2 without triggers therefore finds nothing.
    const Case cases[] = {
        {{kAllLayers, true}, true, true},     {{kAllLayers, false}, false, true},
        {{LayerBit(2), true}, true, false},   {{LayerBit(5), true}, false, true},
        {{LayerBit(2), false}, false, false}, {{LayerBit(7), true}, false, false},
    };
    for (const Case& c : cases) {
        const std::vector<OverlapHit> box =
            world.OverlapBox({0, 0, 1.5f}, {0.5f, 0.5f, 2.0f}, Quaternions::Identity, c.filter);
        EXPECT_EQ(Contains(box, trigger), c.trigger);
        EXPECT_EQ(Contains(box, solid), c.solid);
        const std::vector<OverlapHit> capsule =
            world.OverlapCapsule({0, 0, -0.5f}, {0, 0, 3.5f}, 0.3f, c.filter);
        EXPECT_EQ(Contains(capsule, trigger), c.trigger);
        EXPECT_EQ(Contains(capsule, solid), c.solid);
        const auto ray = world.Raycast({0, 0, -5}, {0, 0, 1}, 20.0f, c.filter);
        // The ray meets the trigger first, so the solid is expected only when the filter leaves
        // the trigger out. An empty handle stands for no hit.
        const ColliderHandle expected = c.trigger ? trigger : (c.solid ? solid : ColliderHandle{});
        EXPECT_EQ(ray ? ray->collider : ColliderHandle{}, expected);
    }
}

TEST_F(PhysicsQueryTest, RaycastReportsPointNormalDistanceAndUserData) {
    StaticBox({0, 0, 0}, {5.0f, 0.5f, 5.0f}, 42);
    // The direction has length 2 on purpose. The distance must come out in world units, 10 - 0.5 =
    // 9.5, and not as 4.75 multiples of the direction.
    const auto hit = world.Raycast({1, 10, 1}, {0, -2, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userData, 42u);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);

    // The top face is 9.5 away, so a limit of 9 ends before it.
    EXPECT_FALSE(world.Raycast({1, 10, 1}, {0, -1, 0}, 9.0f));    // too short
    EXPECT_FALSE(world.Raycast({1, 10, 1}, {0, 1, 0}, 100.0f));   // away
    // A zero direction is accepted as input and gives no hit.
    EXPECT_FALSE(world.Raycast({1, 10, 1}, {0, 0, 0}, 100.0f));   // no direction
    EXPECT_FALSE(world.Raycast({9, 10, 1}, {0, -1, 0}, 100.0f));  // beside
}

TEST_F(PhysicsQueryTest, MeshNormalsFaceTheRayFromEitherSide) {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    GridMesh(0.0f, 10.0f, 4, positions, indices);
    const ColliderHandle mesh = world.CreateMeshCollider({});
    world.SetTriangleMesh(mesh, positions, indices);
    for (const float from : {5.0f, -5.0f}) {
        // The direction points back to the plane from either side and has length 5, so this also
        // relies on it being normalised.
        const auto hit = world.Raycast({0.3f, from, 0.3f}, {0, -from, 0}, 100.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, mesh);
        EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
        // The triangles are wound one way only, yet the normal is turned towards the ray's start:
        // +1 from above and -1 from below.
        EXPECT_NEAR(hit->normal.y, from > 0 ? 1.0f : -1.0f, 1e-3f);
    }
}

TEST_F(PhysicsQueryTest, MeshIsASurfaceWhileConvexShapesAreSolid) {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    // The cube reaches 2 from its centre on each axis, and the box and the hull below have the
    // same size. Any difference in the results comes from the kind of shape.
    CubeMesh({0, 0, 0}, 2.0f, positions, indices);
    const ColliderHandle mesh = world.CreateMeshCollider({});
    world.SetTriangleMesh(mesh, positions, indices);
    const ColliderHandle box = StaticBox({20, 0, 0}, Vector3(2.0f));
    ColliderDesc hullDesc;
    hullDesc.position = {40, 0, 0};
    // Built from the same corner points, which are relative to the collider: its position moves
    // them to x = 40.
    const ColliderHandle hull = world.CreateConvexHullCollider(hullDesc, positions);

    // These probes lie wholly inside the cube and touch none of its faces, so a mesh reports
    // nothing.
    EXPECT_TRUE(world.OverlapBox({0, 0, 0}, Vector3(0.5f), Quaternions::Identity).empty());
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.0f).empty());
    // This probe spans y = 1.3 to 2.3 and so crosses the top face at y = 2.
    EXPECT_TRUE(Contains(world.OverlapBox({0, 1.8f, 0}, Vector3(0.5f), Quaternions::Identity), mesh));
    EXPECT_TRUE(Contains(world.OverlapBox({20, 0, 0}, Vector3(0.5f), Quaternions::Identity), box));
    EXPECT_TRUE(Contains(world.OverlapSphere({20, 0, 0}, 0.5f), box));
    EXPECT_TRUE(Contains(world.OverlapSphere({40, 0, 0}, 0.5f), hull));
    EXPECT_TRUE(Contains(world.OverlapCapsule({40, -0.5f, 0}, {40, 0.5f, 0}, 0.2f), hull));
    // Just outside each solid: nothing.
    EXPECT_TRUE(world.OverlapSphere({20, 2.6f, 0}, 0.5f).empty());
    // The probe's lowest point is y = 2.2, just above the hull's top at 2.
    EXPECT_TRUE(world.OverlapSphere({40, 2.7f, 0}, 0.5f).empty());
}

TEST_F(PhysicsQueryTest, OverlapCountsEachColliderOnceHoweverManyTrianglesItTouches) {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    // The cells are 0.5 wide, so the sphere of radius 3 below touches a great many triangles of
    // this one collider.
    GridMesh(0.0f, 10.0f, 20, positions, indices);
    const ColliderHandle mesh = world.CreateMeshCollider({});
    world.SetTriangleMesh(mesh, positions, indices);
    BodyDesc bodyDesc;
    bodyDesc.type = BodyType::Static;
    const BodyHandle body = world.CreateBody(bodyDesc);
    ColliderDesc part;
    part.body = body;
    part.position = {3, 0, 0};
    const ColliderHandle partA = world.CreateBoxCollider(part, Vector3(0.5f));
    part.position = {3, 0, 1};
    // Two colliders on one body stay separate hits; the results are per collider and not per body.
    const ColliderHandle partB = world.CreateBoxCollider(part, Vector3(0.5f));

    const std::vector<OverlapHit> hits = world.OverlapSphere({1, 0, 0}, 3.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_TRUE(Contains(hits, mesh));
    EXPECT_TRUE(Contains(hits, partA));
    EXPECT_TRUE(Contains(hits, partB));
}

TEST_F(PhysicsQueryTest, EmptyAndDegenerateMeshesTakePartInNothing) {
    const ColliderHandle mesh = world.CreateMeshCollider({});
    EXPECT_FALSE(world.HasShape(mesh));
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 5.0f).empty());
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));

    // Only degenerate triangles: a repeated corner, a sliver on a line, an index past the end, a NaN.
    const float nan = std::nanf("");
    const std::vector<Vector3> bad = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {nan, 0, 1}, {0, 0, 1}};
    // In groups of three: (0, 0, 1) repeats a corner, (0, 1, 2) lies on a line, (0, 1, 9) points
    // past the five positions and (3, 1, 4) uses the NaN. None may survive, so the mesh ends up
    // with no shape.
    const std::vector<uint32_t> badIndices = {0, 0, 1, 0, 1, 2, 0, 1, 9, 3, 1, 4};
    world.SetTriangleMesh(mesh, bad, badIndices);
    EXPECT_FALSE(world.HasShape(mesh));
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 5.0f).empty());

    // Good triangles beside bad ones still work, and a body landing on them stays finite.
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    GridMesh(0.0f, 10.0f, 4, positions, indices);
    // The bad positions go in last, and their indices are shifted by this count. The index 9 then
    // still points past the end, as only five positions follow the good ones.
    const uint32_t extra = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), bad.begin(), bad.end());
    for (uint32_t i : badIndices) indices.push_back(extra + i);
    world.SetTriangleMesh(mesh, positions, indices);
    EXPECT_TRUE(world.HasShape(mesh));
    EXPECT_TRUE(Contains(world.OverlapSphere({0, 0, 0}, 0.5f), mesh));
    const BodyHandle ball = DynamicSphere({0.5f, 1.0f, 0.5f}, 0.3f);
    StepN(100);
    const Vector3 p = world.GetPosition(ball);
    // A NaN reaching the contact would spread into the body's position, so this is checked before
    // the height.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, 0.3f, 0.05f);

    // Empty lists take the shape away again; the handle stays valid and can still be asked.
    world.SetTriangleMesh(mesh, {}, {});
    EXPECT_FALSE(world.HasShape(mesh));
    EXPECT_FALSE(Contains(world.OverlapSphere({0, 0, 0}, 0.5f), mesh));
}

TEST_F(PhysicsQueryTest, QueriesSeeChangesMadeSinceTheLastStep) {
    // One step first, so that the changes below come after the world has already been updated
    // once.
    world.Step(kTestStep);
    const ColliderHandle box = StaticBox({0, 0, 0}, Vector3(0.5f));
    EXPECT_TRUE(Contains(world.OverlapSphere({0, 0, 0}, 0.1f), box));
    // The box has no body, so its local pose is its pose in the world.
    world.SetColliderLocalPose(box, {10, 0, 0}, Quaternions::Identity);
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0.1f).empty());
    EXPECT_TRUE(Contains(world.OverlapSphere({10, 0, 0}, 0.1f), box));

    ColliderHandle ballCollider;
    const BodyHandle ball = DynamicSphere({0, 20, 0}, 0.5f, 0, &ballCollider);
    // Setting the body's position must carry its collider along at once.
    world.SetPosition(ball, {0, -20, 0});
    EXPECT_TRUE(Contains(world.OverlapSphere({0, -20, 0}, 0.1f), ballCollider));
    const ColliderHandle sphere = world.CreateSphereCollider({}, 0.1f);
    world.SetSphereRadius(sphere, 3.0f);
    // The probe at 2.5 lies outside the first radius of 0.1 and inside the new one of 3.
    EXPECT_TRUE(Contains(world.OverlapSphere({0, 2.5f, 0}, 0.1f), sphere));
    world.SetColliderScale(box, Vector3(4.0f));
    // Scaling by 4 makes the half size 2, so the box reaches x = 12. Unscaled it ended at 10.5,
    // short of this probe.
    EXPECT_TRUE(Contains(world.OverlapSphere({11.5f, 0, 0}, 0.1f), box));
}

}  // namespace
}  // namespace engine

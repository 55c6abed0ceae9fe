/*
 * Provides the fixture and the mesh builders that the physics world tests are written with. Every
 * test gets its own fresh world, fills it through the helpers, advances it in fixed steps and then
 * reads the events or query hits of the collider it is interested in.
 */
#pragma once

// Small scene builders shared by the physics world tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// In seconds: 50 steps make one second of simulated time.
constexpr float kTestStep = 0.02f;

class PhysicsTestWorld : public ::testing::Test {
protected:
    // Takes half extents, so 0.5 gives a box 1 wide. The collider is given no body, which is what
    // keeps it in place.
    ColliderHandle StaticBox(const Vector3& centre, const Vector3& halfExtents, uint64_t userData = 0,
                             uint32_t layer = 0, bool trigger = false) {
        ColliderDesc desc;
        desc.position = centre;
        desc.userData = userData;
        desc.layer = layer;
        desc.isTrigger = trigger;
        return world.CreateBoxCollider(desc, halfExtents);
    }

    BodyHandle DynamicSphere(const Vector3& centre, float radius, uint64_t userData = 0,
                             ColliderHandle* out = nullptr) {
        BodyDesc desc;
        desc.position = centre;
        const BodyHandle body = world.CreateBody(desc);
        ColliderDesc c;
        c.body = body;
        c.userData = userData;
        const ColliderHandle collider = world.CreateSphereCollider(c, radius);
        // The collider handle is needed to look up events, while the return value is the body;
        // pass null when only the motion matters.
        if (out != nullptr) *out = collider;
        return body;
    }

    // A closed axis-aligned cube surface of 12 triangles.
    static void CubeMesh(const Vector3& centre, float half, std::vector<Vector3>& positions,
                         std::vector<uint32_t>& indices) {
        positions.clear();
        // The bits of the corner number choose the signs: bit 0 for x, bit 1 for y, bit 2 for z.
        // Corner 5 is (+, -, +). The index list below depends on this numbering.
        for (int i = 0; i < 8; ++i) {
            positions.push_back(centre + half * Vector3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                                                        (i & 4) ? 1.0f : -1.0f));
        }
        // Two triangles per face, wound so that their normals point outwards. This replaces
        // whatever the list held.
        indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    }

    // A flat square grid of cells x cells quads (2 triangles each) at height y.
    static void GridMesh(float y, float size, int cells, std::vector<Vector3>& positions,
                         std::vector<uint32_t>& indices) {
        positions.clear();
        indices.clear();
        // There is one more vertex than cells along each side, and neighbours share them. cells
        // must be at least 1, as it is the divisor. Size 10 with 4 cells gives -5, -2.5, 0, 2.5
        // and 5.
        for (int z = 0; z <= cells; ++z) {
            for (int x = 0; x <= cells; ++x) {
                positions.push_back({-size / 2 + size * x / cells, y, -size / 2 + size * z / cells});
            }
        }
        const uint32_t row = static_cast<uint32_t>(cells + 1);
        for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z) {
            for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
                // The cell's corner with the lowest x and z. With 2 cells a row has 3 vertices, so
                // cell (1, 1) starts at 4 and gives (4, 7, 5) and (5, 7, 8). Both face +y.
                const uint32_t i = z * row + x;
                indices.insert(indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
            }
        }
    }

    // Returns copies, so a test can keep the events of one step while it runs the next. The
    // collider may be on either side of the pair.
    std::vector<ContactEvent> EventsOf(ColliderHandle collider) const {
        std::vector<ContactEvent> out;
        for (const ContactEvent& e : world.ContactEvents()) {
            if (e.colliderA == collider || e.colliderB == collider) out.push_back(e);
        }
        return out;
    }

    // Only the last step's events can be read afterwards; step singly to see them all.
    void StepN(int n) {
        for (int i = 0; i < n; ++i) world.Step(kTestStep);
    }

    PhysicsWorld world;
};

// Compares the handle only and ignores the user data of the hit.
inline bool Contains(const std::vector<OverlapHit>& hits, ColliderHandle c) {
    return std::any_of(hits.begin(), hits.end(), [&](const OverlapHit& h) { return h.collider == c; });
}

}  // namespace engine

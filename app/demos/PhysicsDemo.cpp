/*
 * Builds a hilly ground from noise and rains rigid bodies onto it. One mesh serves as both the
 * collider and the picture of the ground, so bodies rest on the surface that is seen. A component
 * on its own object spawns bodies from two prefabs and keeps references to them. Bodies go after a
 * set time, or sooner if they fall far below the hills.
 */
#include "app/demos/DemoParts.h"
#include "app/demos/Demos.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Noise.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// Rolling hills of Perlin noise, 40 x 40 units, as a triangle mesh.
std::shared_ptr<Mesh> MakeGround() {
    // 40 cells a side need 41 vertices a side, because neighbouring cells share their edges: 1681
    // vertices and 3200 triangles. That is why the vertex loops run to kCells inclusive and the
    // index loops stop before it.
    constexpr int kCells = 40;
    constexpr float kSize = 40.0f;
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            const float u = float(x) / kCells, v = float(z) / kCells;
            // The noise is sampled over 4 units each way, which sets how many hills there are.
            // Subtracting 0.5 before scaling lets the ground go below zero as well as above.
            const float height = 4.0f * (Noise::Perlin(u * 4.0f, v * 4.0f) - 0.5f);
            positions.push_back({(u - 0.5f) * kSize, height, (v - 0.5f) * kSize});
            // Grass in the hollows, rock on the crests.
            const float rock = std::clamp(height * 0.4f + 0.5f, 0.0f, 1.0f);
            // The blend is all grass at heights of -1.25 and below, half and half at 0, and all
            // rock from 1.25 up.
            colors.push_back(Lerp(Color(0.22f, 0.45f, 0.18f), Color(0.55f, 0.5f, 0.42f), rock));
        }
    }
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            // Vertices lie row by row, so the next row is kCells + 1 further on. The first cell
            // has i = 0, r = 1, u = 41 and ur = 42, giving triangles 0, 41, 1 and 1, 41, 42.
            const uint32_t i = uint32_t(z * (kCells + 1) + x);
            const uint32_t r = i + 1, u = i + kCells + 1, ur = u + 1;
            indices.insert(indices.end(), {i, u, r, r, u, ur});  // clockwise from above
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(positions);
    mesh->SetColors(colors);
    mesh->SetTriangles(indices);
    // Normals come from the positions and triangles, so both must be set before this.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Drops a rock or a ball every few frames from above the hills and clears away what rolled off.
class BodyRain final : public Component {
public:
    static inline const Prefab rock{"Rock", [](GameObject& root) {
                                        // The statics are made when the first rock is built and
                                        // then shared by all rocks, so spawning one doesn't create
                                        // a new mesh or material. The collider size must follow
                                        // the mesh size by hand.
                                        static const auto mesh = Primitives::Box(Vector3(0.8f));
                                        static const auto material = demo::Lit({0.6f, 0.45f, 0.35f});
                                        auto* renderer = root.AddComponent<MeshRenderer>();
                                        renderer->SetMesh(mesh);
                                        renderer->SetSharedMaterial(material);
                                        root.AddComponent<BoxCollider>()->SetSize(Vector3(0.8f));
                                        root.AddComponent<Rigidbody>()->SetMass(2.0f);
                                    }};
    static inline const Prefab ball{
        "Ball", [](GameObject& root) {
            static const auto mesh = Primitives::Sphere(0.5f, 20);
            static const auto material = demo::Lit({1.0f, 0.5f, 0.15f}, {2.0f, 0.7f, 0.1f});
            auto* renderer = root.AddComponent<MeshRenderer>();
            renderer->SetMesh(mesh);
            renderer->SetSharedMaterial(material);
            root.AddComponent<SphereCollider>()->SetRadius(0.5f);
            root.AddComponent<Rigidbody>();
        }};

    void Update() override {
        // Counts frames, not seconds, so bodies fall on frames 4, 8, 12 and so on, and a higher
        // frame rate drops more of them.
        if (++_frame % 4 != 0) return;
        Random& random = Random::Instance();
        // Staying within 12 units of the middle keeps the drop over the ground, which reaches 20
        // units each way.
        const Vector3 at{random.Range(-12.0f, 12.0f), 15.0f, random.Range(-12.0f, 12.0f)};
        GameObject* body = Instantiate(random.Value01() < 0.5f ? rock : ball, at, random.Rotation());
        _bodies.emplace_back(body);
        Destroy(body, 8.0f);
        // Drops references whose object is already gone, such as after the 8 second limit. That
        // test must come first, because the height check dereferences the object.
        std::erase_if(_bodies, [](const Ref<GameObject>& b) {
            if (!b) return true;
            if (b->GetTransform().Position().y < -20.0f) {
                Destroy(b.Get());
                return true;
            }
            return false;
        });
    }

private:
    int _frame = 0;
    std::vector<Ref<GameObject>> _bodies;
};

}  // namespace

void demo::BuildPhysics(Scene& scene) {
    demo::AddCameraAndSun(scene, {0.0f, 16.0f, -30.0f}, {0.0f, 0.0f, 0.0f});
    GameObject* ground = scene.CreateGameObject("Ground");
    const auto groundMesh = MakeGround();
    ground->AddComponent<MeshCollider>()->SetSharedMesh(groundMesh);
    auto* groundRenderer = ground->AddComponent<MeshRenderer>();
    groundRenderer->SetMesh(groundMesh);
    groundRenderer->SetSharedMaterial(demo::Lit(Color::White()));
    scene.CreateGameObject("Rain")->AddComponent<BodyRain>();
}

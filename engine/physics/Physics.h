#pragma once

// Scene queries and settings over the running program's physics world, in terms of collider
// components. Every query sees transforms moved earlier in the frame. With no physics system
// they find nothing.

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;

struct Hit {
    Collider* collider = nullptr;  // valid until the end of the frame at least
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    static std::optional<Hit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    static std::vector<Hit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       uint32_t layerMask = kAllLayers, bool includeTriggers = true);

    // Distinct colliders touching the shape. The buffer forms fill out and return the count
    // written (at most out.size()) without allocating after their first use.
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                                uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    static size_t OverlapSphere(const Vector3& centre, float radius, std::span<Collider*> out,
                                uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    static std::vector<Collider*> OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                             const Quaternion& rotation = Quaternions::Identity,
                                             uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    static size_t OverlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& rotation,
                             std::span<Collider*> out, uint32_t layerMask = kAllLayers,
                             bool includeTriggers = true);
    static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                 uint32_t layerMask = kAllLayers,
                                                 bool includeTriggers = true);
    static size_t OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                 std::span<Collider*> out, uint32_t layerMask = kAllLayers,
                                 bool includeTriggers = true);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SetGravity(const Vector3& gravity);
    static Vector3 Gravity();
};

}  // namespace engine

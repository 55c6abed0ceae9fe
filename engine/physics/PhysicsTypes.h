#pragma once

// Value types of the physics world's interface: handles, enums, query results and step events.
// Nothing here refers to the physics backend.

#include <cstdint>
#include <limits>

#include "engine/core/ContactPhase.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Small value handles into a PhysicsWorld. Generation 0 is never issued, so a default handle is
// null; a handle whose object was destroyed stays stale forever (its slot gets a new generation).
struct BodyHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
    friend bool operator==(const BodyHandle&, const BodyHandle&) = default;
};

struct ColliderHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
    friend bool operator==(const ColliderHandle&, const ColliderHandle&) = default;
};

struct JointHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
    friend bool operator==(const JointHandle&, const JointHandle&) = default;
};

constexpr int kPhysicsLayerCount = 32;
constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t LayerBit(uint32_t layer) { return 1u << layer; }

enum class BodyType : uint8_t {
    Static,     // never moves by simulation; moved only by teleporting
    Kinematic,  // moved by MovePosition/MoveRotation (or teleports); pushes dynamic bodies
    Dynamic,    // moved by gravity, forces and contacts
};

enum class ForceMode : uint8_t {
    Force,           // newtons, acts over the next step (scaled by mass and step length)
    Acceleration,    // m/s^2, acts over the next step, ignores mass
    Impulse,         // N*s, changes velocity at once, scaled by mass
    VelocityChange,  // m/s, changes velocity at once, ignores mass
};

enum class CapsuleAxis : uint8_t { X, Y, Z };

enum class ColliderShapeType : uint8_t { Box, Sphere, Capsule, ConvexHull, TriangleMesh };

// Bit set of frozen world axes: a frozen position axis keeps its velocity component at zero, a
// frozen rotation axis keeps the angular velocity about it at zero.
enum FreezeFlags : uint8_t {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 0,
    kFreezePositionY = 1 << 1,
    kFreezePositionZ = 1 << 2,
    kFreezeRotationX = 1 << 3,
    kFreezeRotationY = 1 << 4,
    kFreezeRotationZ = 1 << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Which colliders a query considers: those whose layer bit is in layerMask, and trigger colliders
// only when includeTriggers is set (the default, as game code expects).
struct QueryFilter {
    uint32_t layerMask = kAllLayers;
    bool includeTriggers = true;
};

struct RaycastHit {
    ColliderHandle collider;
    uint64_t userData = 0;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};   // surface normal at the hit, unit length, facing the ray's origin
    float distance = 0.0f;  // from the ray's origin along its (normalised) direction
};

struct OverlapHit {
    ColliderHandle collider;
    uint64_t userData = 0;
};

// One touching pair of colliders in one step. A and B are ordered by collider slot, so the same
// pair always comes out the same way round; a dispatcher tells each side about the other.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool isTrigger = false;  // at least one of the two is a trigger collider
    ColliderHandle colliderA;
    ColliderHandle colliderB;
    uint64_t userDataA = 0;
    uint64_t userDataB = 0;
    uint32_t layerA = 0;
    uint32_t layerB = 0;
    Vector3 point{0.0f};   // a world point of the contact (Exit: the last one seen)
    Vector3 normal{0.0f};  // unit, pointing from B towards A (the way A is pushed out of B)
    // Speed of A's material relative to B's at the point, in m/s, from the velocities the bodies had
    // before this step's solver resolved the contact: how hard the hit was. Exit: the last one seen.
    float relativeSpeed = 0.0f;
};

struct JointBreakEvent {
    JointHandle joint;
    // Newtons the joint carried in the step it broke; the solver caps the load at the break force.
    float force = 0.0f;
};

constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

}  // namespace engine

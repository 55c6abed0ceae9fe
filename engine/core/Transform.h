#pragma once

// Position, rotation and scale of a GameObject, relative to its parent (world when it has none).
// World values are derived from the parent chain on each read.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        Touch();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = glm::normalize(q);
        Touch();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        _localRotation = Euler(degrees);
        Touch();
    }

    Vector3 Position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    void SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation);
    Vector3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
    void SetEulerAnglesWorld(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    // World scale as the product of the chain's scales (exact without rotated non-uniform scale).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vectors::Forward; }
    Vector3 Right() const { return Rotation() * Vectors::Right; }
    Vector3 Up() const { return Rotation() * Vectors::Up; }
    // Turns the object so that its forward axis points along direction.
    void SetForward(const Vector3& direction) { SetRotation(LookRotation(direction, Vectors::Up)); }
    void SetUp(const Vector3& direction) { SetRotation(FromToRotation(Vectors::Up, direction)); }

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    // Rotation only (no scale): for directions.
    Vector3 TransformDirection(const Vector3& localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    // Rotation and scale (no translation): for offsets.
    Vector3 TransformVector(const Vector3& localVector) const;
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vectors::Up);

    Transform* Parent() const { return _parent; }
    Transform& Root();
    // Re-parents (null: to the scene root). With worldPositionStays the world pose is kept,
    // otherwise the local values are. A parent in another scene moves this object there.
    // Refuses (returns false) to make an object its own ancestor.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    // Direct child by name; a path "a/b" walks down.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void DetachChildren();

    // Grows by one whenever any transform's pose, scale or parent changes (or an object's layer),
    // so that systems mirroring poses (physics) can skip their sync when nothing moved.
    static uint64_t ChangeEpoch() { return s_changeEpoch; }
    static void Touch() { ++s_changeEpoch; }

private:
    friend class GameObject;
    friend class Runtime;
    Transform() = default;

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    static inline uint64_t s_changeEpoch = 0;
};

}  // namespace engine

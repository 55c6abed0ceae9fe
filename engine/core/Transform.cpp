/*
 * Keeps only local position, rotation and scale, and derives world values by recursing up the
 * parent chain, so nothing cached can go stale when an ancestor moves. World setters do the
 * reverse: they convert their argument into the parent's frame and store the result as local.
 * Changes to pose or parent end in Touch, directly or through a setter, which tells observers of
 * the change epoch to look again. The parent pointer and the parent's child list describe the same
 * link, and SetParent updates both together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Vector3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
    Touch();
}

Quaternion Transform::Rotation() const {
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    const Quaternion q = glm::normalize(worldRotation);
    // World rotation is parent * local, so local is inverse(parent) * world. Normalizing keeps
    // rounding errors from building up over repeated turns.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * q) : q;
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

Vector3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

glm::mat4 Transform::LocalToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation, the same order as
    // TransformPoint.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // With local position (1,0,0), scale 2, no rotation and no parent, the point (3,0,0) becomes
    // (7,0,0).
    const Vector3 local = _localRotation * (_localScale * p) + _localPosition;
    return _parent ? _parent->TransformPoint(local) : local;
}

namespace {
// An axis with zero scale gives 0 instead of infinity or NaN. The original coordinate on that axis
// cannot be recovered, since scaling by zero lost it.
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // Undoes the ancestors first, from the root down, then this object's translation, rotation and
    // scale: the exact reverse of TransformPoint.
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(worldPoint) : worldPoint;
    return SafeDivide(glm::inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    const Vector3 local = _localRotation * (_localScale * v);
    return _parent ? _parent->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformVector(worldVector) : worldVector;
    return SafeDivide(glm::inverse(_localRotation) * inParent, _localScale);
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch puts q on
        // the left of the world rotation, which turns about the world axes.
        _localRotation = glm::normalize(_localRotation * q);
        Touch();
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
    const Quaternion q = AngleAxis(angleDegrees, axis);
    if (relativeTo == Space::Self) {
        _localRotation = glm::normalize(_localRotation * q);
        Touch();
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees) {
    const Quaternion q = AngleAxis(angleDegrees, axis);
    // Swings the offset from the pivot, then turns the object by the same amount. Half a turn
    // about Y around (1,0,0) takes an object from (2,0,0) to (0,0,0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 d = worldTarget - Position();
    // A target within a millionth of a unit gives no usable direction, so the rotation stays as it
    // is.
    if (SqrMagnitude(d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return true;
    // IsChildOf counts an object as its own child, so this refuses the object itself as well as
    // its descendants. Such a loop would make every walk up the chain endless.
    if (parent && parent->IsChildOf(*this)) return false;
    // The world pose and activity must be read before the links change, because afterwards they
    // would be derived from the new parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    GameObject& self = GetGameObject();
    const bool wasActive = self.ActiveInHierarchy();

    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    Touch();
    if (parent) {
        parent->_children.push_back(this);
        Scene* target = parent->GetGameObject().GetScene();
        if (target != self.GetScene()) Scene::MoveTree(self, *target);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 2 under a parent of scale 4 is stored as 0.5.
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        _localScale = SafeDivide(worldScale, parentScale);
    }
    // Runs last, when the new parent, scene and pose are in place, and passes the activity from
    // before the move for comparison.
    self.HierarchyActivityChanged(wasActive);
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->GetGameObject().Name() != head) continue;
        if (slash == std::string::npos) return child;
        // If the rest of the path is not under this child, the loop goes on to later siblings of
        // the same name. With two children "a", "a/b" is found even when only the second has a
        // "b".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (!_parent)
        return GetGameObject().GetScene() ? GetGameObject().GetScene()->RootIndexOf(GetGameObject()) : 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // The index is clamped against the list without this object. In [A, B, C], moving A to 2
    // leaves [B, C] and inserts at the end: [B, C, A]. Any larger index also lands last.
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

// SetParent removes the child from this list, which is what ends the loop. Taking the last one
// first means no remaining entries have to shift.
void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

}  // namespace engine

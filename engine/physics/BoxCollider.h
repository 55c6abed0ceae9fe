#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A solid box of the given size (full edge lengths, object space) around Center().
class BoxCollider final : public Collider {
public:
    Vector3 Size() const { return _size; }
    void SetSize(const Vector3& size);

protected:
    ColliderHandle CreateShape(PhysicsWorld& world, const ColliderDesc& desc) override;

private:
    Vector3 _size{1.0f};
};

}  // namespace engine

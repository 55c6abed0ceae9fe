#pragma once

// Templates: a named builder that makes an object tree. Instantiate builds a copy and runs the
// creation and enable handlers of the whole tree before it returns, so the caller can set it up
// (e.g. call its spawn method) at once. Prefabs live for the whole program (content registries
// own them); objects remember the prefab they came from.

#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab(std::string name, Builder builder);
    const std::string& Name() const { return _name; }

    // An inactive object carrying this prefab, for game code that holds "the template" of
    // something. Instantiate(*template) builds a fresh copy from the prefab: changes made to the
    // template's components are not copied.
    GameObject* CreateTemplate(Transform* parent = nullptr) const;

private:
    friend GameObject* Instantiate(const Prefab&, const Vector3&, const Quaternion&, Transform*);
    std::string _name;
    Builder _builder;
};

// Builds prefab with its root at the world position and rotation, under parent when given.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position = Vectors::Zero,
                        const Quaternion& rotation = Quaternions::Identity, Transform* parent = nullptr);
// Builds the prefab that templateObject came from; null (logged) when it has none.
GameObject* Instantiate(const GameObject& templateObject, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& templateObject, Transform* parent = nullptr);

}  // namespace engine

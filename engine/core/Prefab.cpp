/*
 * Runs a prefab's builder between BeginConstruction and EndConstruction, so that objects are
 * assembled first and handlers run afterwards. Instantiate ends by activating the tree, while
 * CreateTemplate leaves it asleep under an inactive root. A current Runtime must exist, since both
 * use it untested.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeImpl.h"

namespace engine {

Prefab::Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

GameObject* Prefab::CreateTemplate(Transform* parent) const {
    Runtime::Impl& impl = Runtime::Current()->GetImpl();
    impl.BeginConstruction();
    GameObject* root = GameObject::Create(_name, parent);
    // Happens during construction, so no handler runs, and the root is still inactive when the
    // construction flag is cleared.
    root->SetActive(false);
    Runtime::Impl::SetPrefab(*root, this);
    _builder(*root);
    impl.EndConstruction(false);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    Runtime::Impl& impl = Runtime::Current()->GetImpl();
    impl.BeginConstruction();
    GameObject* root = GameObject::Create(prefab._name, parent);
    Runtime::Impl::SetPrefab(*root, &prefab);
    prefab._builder(*root);
    // Placed after the builder, so it overrides a pose set there, and before EndConstruction, so
    // Awake and OnEnable already see it.
    root->GetTransform().SetPositionAndRotation(position, rotation);
    impl.EndConstruction(true);
    return root;
}

GameObject* Instantiate(const GameObject& templateObject, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    // SetPrefab marks only the root. A child that the builder made with GameObject::Create has no
    // prefab and is refused here.
    const Prefab* prefab = templateObject.SourcePrefab();
    if (!prefab) {
        Log::Error("cannot instantiate '" + templateObject.Name() + "': it was not made from a prefab");
        return nullptr;
    }
    // The copy is built active (as its prefab makes it), although the template is kept inactive.
    return Instantiate(*prefab, position, rotation, parent);
}

GameObject* Instantiate(const GameObject& templateObject, Transform* parent) {
    const Transform& t = templateObject.GetTransform();
    return Instantiate(templateObject, t.Position(), t.Rotation(), parent);
}

}  // namespace engine

#pragma once

// A node of the scene: a name, a tag, a layer, an active flag, a Transform and components.
// Owned by its Scene; everything else holds a Ref<GameObject>.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Prefab;

class GameObject final : public Object {
public:
    // Creates an object in the scene being built, or else the active scene, under parent (its
    // scene wins) when given. Its components come alive as they are added, unless the object
    // belongs to a scene or template still being built.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    // Physics layer 0-31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    // Calls OnEnable / OnDisable on the components whose state changes, in this object and below.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }
    // The template this object was built from, if any (Instantiate(*this) builds another).
    const Prefab* SourcePrefab() const { return _prefab; }

    // Adds a component of type T built from args. It is awakened and enabled at once when the
    // object is active in a live scene.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), Component::HandlersOf<T>());
        return raw;
    }

    // First component of type T on this object (destroying ones excluded), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : _components)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
        return result;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Finds an active object by name among the live scenes; null when none.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Contact dispatch from the physics system: calls each live component with the handler.
    void SendCollision(ContactPhase phase, const Collision& collision);
    void SendTrigger(ContactPhase phase, Collider& other);
    // Visibility notices from the renderer: calls each live component.
    void SendVisibility(bool visible);
    void SendJointBreak(float force);

    // True when the object's handlers run: its scene is live, it is not part of a template still
    // being built and it is not being destroyed. (Activity is a separate question.)
    bool IsLive() const;

private:
    friend class Scene;
    friend class Runtime;
    friend class Transform;
    friend class Component;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component, uint32_t handlers);
    // Brings the components of this tree in line after its activity in hierarchy may have changed.
    void HierarchyActivityChanged(bool wasActiveInHierarchy);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // True while the object is part of a template or scene still being built: no handler runs.
    bool _constructing = false;
    Scene* _scene = nullptr;
    size_t _sceneIndex = 0;  // slot in the scene's object list
    const Prefab* _prefab = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children()) {
        if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !ActiveInHierarchy()) return result;
    for (T* t : GetComponents<T>()) result.push_back(t);
    for (Transform* child : _transform.Children()) {
        for (T* t : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) result.push_back(t);
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine

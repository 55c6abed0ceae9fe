/*
 * Creates objects, works out whether they are active through their chain of parents, and hands
 * engine events to their components. Creation and attachment go through the current Runtime's
 * Impl, which picks the scene, records objects under construction and runs Awake and the enable
 * handlers. Two separate questions decide whether a component may run: IsLive covers scene and
 * lifetime, ActiveInHierarchy covers the active flags from the object up to its root. The Send
 * methods then deliver events to the components that passed both when last refreshed.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
Runtime::Impl* CurrentImpl() { return Runtime::Current() ? &Runtime::Current()->GetImpl() : nullptr; }
}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    // The transform is a member and not an entry in _components, so it never passes through
    // Attach, which sets this pointer for other components.
    _transform._gameObject = this;
    _transform._awakened = true;  // a transform has no handlers to run
}

// Components go before the transform (member order); nothing here reaches other objects.
GameObject::~GameObject() { _components.clear(); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime::Impl* impl = CurrentImpl();
    assert(impl && "GameObject::Create needs a Runtime");
    Scene& scene = impl->SceneForNewObject(parent);
    GameObject* go = scene.CreateGameObject(std::move(name));
    if (parent) {
        // The new object has no components yet, so linking both sides directly leaves nothing to
        // enable or disable.
        go->_transform._parent = parent;
        parent->_children.push_back(&go->_transform);
    }
    // While a construction is open this sets _constructing, which makes IsLive false and holds
    // back Awake for components the builder adds later.
    impl->ObjectCreated(*go);
    return go;
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    // With asserts compiled out, a layer such as 32 is ignored and the old one stays.
    if (layer >= 0 && layer < 32) _layer = layer;
    Transform::Touch();  // colliders mirror the layer
}

bool GameObject::ActiveInHierarchy() const {
    // Nothing is cached: the walk stops at the first inactive object, or costs one step per
    // ancestor up to the root.
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (!t->GetGameObject()._activeSelf) return false;
    return true;
}

// Changing one of these conditions runs no handlers by itself; Refresh has to be called on the
// components afterwards.
bool GameObject::IsLive() const { return _scene && _scene->IsLive() && !_constructing && !_destroying; }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Read before the flag changes, so a change hidden by an inactive parent can be told from a
    // real one. Under an inactive parent the answer is false before and after, and no handler
    // runs.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    HierarchyActivityChanged(was);
}

void GameObject::HierarchyActivityChanged(bool wasActiveInHierarchy) {
    if (ActiveInHierarchy() == wasActiveInHierarchy) return;
    // ActivateTree serves both directions, because Refresh compares the wanted state with the
    // current one and disables as well as enables.
    if (Runtime::Impl* impl = CurrentImpl(); impl && IsLive()) impl->ActivateTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t handlers) {
    // The reference survives the move below: the unique_ptr changes place, the component on the
    // heap does not.
    Component& c = *component;
    c._gameObject = this;
    c._handlers = handlers;
    // A component added to an object already marked for destruction takes over the mark, so it is
    // never awakened.
    c._destroying = _destroying;
    _components.push_back(std::move(component));
    Runtime::Impl* impl = CurrentImpl();
    if (impl && IsLive() && ActiveInHierarchy()) {
        // Refresh awakens only enabled components; the separate call gives a disabled one its
        // Awake too.
        impl->Awaken(c);
        impl->Refresh(c);
    }
}

namespace {
// After the first match the remaining visits do nothing, so visiting order decides between equal
// names. The persistent scene is searched only when the active one has no match.
template <class Pred>
GameObject* FindFirst(Pred pred) {
    Runtime::Impl* impl = CurrentImpl();
    if (!impl) return nullptr;
    GameObject* found = nullptr;
    auto visit = [&](GameObject& go) {
        if (!found && go.IsLive() && go.ActiveInHierarchy() && pred(go)) found = &go;
    };
    if (impl->active) impl->active->ForEachObject(visit);
    if (!found) impl->persistent->ForEachObject(visit);
    return found;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
    return FindFirst([&](const GameObject& go) { return go._name == name; });
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return FindFirst([&](const GameObject& go) { return go._tag == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> result;
    Runtime::Impl* impl = CurrentImpl();
    if (!impl) return result;
    auto visit = [&](GameObject& go) {
        if (go.IsLive() && go.ActiveInHierarchy() && go._tag == tag) result.push_back(&go);
    };
    // Matches from the active scene come before those from the persistent one.
    if (impl->active) impl->active->ForEachObject(visit);
    impl->persistent->ForEachObject(visit);
    return result;
}

void GameObject::SendCollision(ContactPhase phase, const Collision& collision) {
    // Handlers may add components. With three at entry and a fourth added on the way, the loop
    // still visits 0 to 2, and the second bound covers a list that has become shorter. Indexing
    // afresh each time matters because a push may reallocate the vector.
    const size_t count = _components.size();
    for (size_t i = 0; i < count && i < _components.size(); ++i) {
        Component& c = *_components[i];
        // Tested per component during the loop, so one that an earlier handler has just disabled
        // gets no call.
        if (!c._activeAndEnabled || !(c._handlers & handler::Collision)) continue;
        switch (phase) {
            case ContactPhase::Enter:
                c.OnCollisionEnter(collision);
                break;
            case ContactPhase::Stay:
                c.OnCollisionStay(collision);
                break;
            case ContactPhase::Exit:
                c.OnCollisionExit(collision);
                break;
        }
    }
}

void GameObject::SendTrigger(ContactPhase phase, Collider& other) {
    // Same loop rules as SendCollision.
    const size_t count = _components.size();
    for (size_t i = 0; i < count && i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (!c._activeAndEnabled || !(c._handlers & handler::Trigger)) continue;
        switch (phase) {
            case ContactPhase::Enter:
                c.OnTriggerEnter(other);
                break;
            case ContactPhase::Stay:
                c.OnTriggerStay(other);
                break;
            case ContactPhase::Exit:
                c.OnTriggerExit(other);
                break;
        }
    }
}

void GameObject::SendVisibility(bool visible) {
    const size_t count = _components.size();
    for (size_t i = 0; i < count && i < _components.size(); ++i) {
        Component& c = *_components[i];
        // No handler bit is tested here, so each component that is active and enabled gets the
        // virtual call.
        if (!c._activeAndEnabled) continue;
        if (visible) {
            c.OnBecameVisible();
        } else {
            c.OnBecameInvisible();
        }
    }
}

void GameObject::SendJointBreak(float force) {
    const size_t count = _components.size();
    for (size_t i = 0; i < count && i < _components.size(); ++i)
        if (_components[i]->_activeAndEnabled) _components[i]->OnJointBreak(force);
}

}  // namespace engine

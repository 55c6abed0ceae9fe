/*
 * Owns game objects in a flat list where each object remembers its own slot. Releasing one empties
 * its slot without shifting the rest, so stored indices stay right until compaction closes the
 * gaps and renumbers. Moving a tree releases each object from its old scene and appends it to the
 * target.
 */
#include "engine/core/Scene.h"

#include <cassert>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool persistent)
    : _name(std::move(name)), _buildIndex(buildIndex), _persistent(persistent) {}

// Objects still here (a scene built but never activated) are freed without handlers: they never
// received any.
Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    Adopt(std::move(object));
    return raw;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    ForEachObject([&](GameObject& go) {
        if (!go.GetTransform().Parent()) roots.push_back(&go);
    });
    return roots;
}

// Counts only parentless objects, skipping empty slots; a child or an object of another scene
// gives -1.
int Scene::RootIndexOf(const GameObject& object) const {
    int index = 0;
    for (const auto& o : _objects) {
        if (!o || o->GetTransform().Parent()) continue;
        if (o.get() == &object) return index;
        ++index;
    }
    return -1;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_scene = this;
    object->_sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
    ++_count;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    assert(object._scene == this && _objects[object._sceneIndex].get() == &object);
    std::unique_ptr<GameObject> owned = std::move(_objects[object._sceneIndex]);
    --_count;
    return owned;
}

void Scene::Compact() {
    // A count equal to the list size means no empty slots. With slots A, null, C the count is 2
    // against 3, and C's index goes from 2 to 1.
    if (static_cast<size_t>(_count) == _objects.size()) return;
    std::erase_if(_objects, [](const auto& o) { return o == nullptr; });
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_sceneIndex = i;
}

void Scene::MoveTree(GameObject& object, Scene& target) {
    if (object._scene != &target) {
        std::unique_ptr<GameObject> owned = object._scene->Release(object);
        target.Adopt(std::move(owned));
    }
    // Children are visited even when the parent already was in target, since they may still belong
    // elsewhere.
    for (Transform* child : object.GetTransform().Children()) MoveTree(child->GetGameObject(), target);
}

}  // namespace engine

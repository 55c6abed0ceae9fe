#pragma once

// A scene owns its game objects (flat, in creation order; the hierarchy lives in Transform).
// Scenes are built in code by the builder registered under their name (SceneManager). A scene
// is live once activated: only objects of live scenes run handlers, take part in physics or are
// found by Find. The persistent scene holds the objects that survive scene changes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // Position of the scene in the registry (order of registration); -1 for the persistent scene.
    int BuildIndex() const { return _buildIndex; }
    bool IsLive() const { return _live; }
    bool IsPersistent() const { return _persistent; }

    // Creates a root object in this scene.
    GameObject* CreateGameObject(std::string name = "GameObject");
    // Objects without a parent, in creation order (destroying ones included until freed).
    std::vector<GameObject*> RootObjects() const;
    // Every object of the scene in creation order.
    template <class F>
    void ForEachObject(F&& f) const {
        for (size_t i = 0; i < _objects.size(); ++i)
            if (_objects[i]) f(*_objects[i]);
    }
    int ObjectCount() const { return _count; }
    int RootIndexOf(const GameObject& object) const;

    // Moves object and its descendants into target (scene ownership only; no handler runs).
    static void MoveTree(GameObject& object, Scene& target);

private:
    friend class Runtime;
    friend class SceneManager;
    friend class GameObject;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Compact();

    std::string _name;
    int _buildIndex;
    bool _persistent;
    bool _live = false;
    int _count = 0;
    std::vector<std::unique_ptr<GameObject>> _objects;  // null slots are compacted at frame end
};

}  // namespace engine

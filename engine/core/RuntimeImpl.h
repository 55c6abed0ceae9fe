#pragma once

// Internal state of the Runtime, shared by the files of engine/core that implement the object
// lifetime. Not for use outside engine/core.

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Transform;

// Components taking part in one per-frame phase, in ascending order (stable). Safe against
// additions and removals while it is being walked: a removed component is not called again, an
// added one joins after the walk.
class ComponentList {
public:
    void Add(Component* component, int order);
    void Remove(Component* component);
    template <class F>
    void ForEach(F&& f) {
        _walking = true;
        const size_t count = _items.size();
        for (size_t i = 0; i < count; ++i)
            if (Component* c = _items[i].component) f(c);
        _walking = false;
        Settle();
    }
    size_t Size() const { return _items.size() + _added.size(); }

private:
    struct Entry {
        Component* component;
        int order;
    };
    void Insert(const Entry& entry);
    void Settle();

    std::vector<Entry> _items;
    std::vector<Entry> _added;
    bool _walking = false;
    bool _holes = false;
};

struct Runtime::Impl {
    explicit Impl(Runtime& owner) : runtime(owner) {}

    Runtime& runtime;

    // Scenes.
    std::vector<std::pair<std::string, SceneBuilder>> registry;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    Scene* building = nullptr;  // the scene whose builder is running
    std::string pendingLoad;    // scene to load at the end of this frame (sync load)
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;

    // Objects created while an Instantiate builds its prefab, innermost last.
    std::vector<std::vector<GameObject*>> constructions;

    // Phase lists and components waiting for Start.
    ComponentList updates, lateUpdates, fixedUpdates;
    std::vector<Ref<Component>> pendingStarts;

    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
        bool dead;
    };
    std::vector<RoutineEntry> routines;
    RoutineId nextRoutineId = 0;

    // Destruction.
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    struct Delayed {
        double dueGameTime;
        Ref<GameObject> object;
        Ref<Component> component;
    };
    std::vector<Delayed> delayed;

    // Handle lists reused by the lifetime operations, one per nesting depth (a handler may
    // activate or destroy objects while another such operation runs), so that SetActive and
    // Destroy allocate nothing once warm.
    struct ScratchLease {
        Impl& impl;
        std::vector<Ref<GameObject>>& refs;
        ~ScratchLease() { --impl.scratchDepth; }
    };
    std::deque<std::vector<Ref<GameObject>>> scratch;
    size_t scratchDepth = 0;
    ScratchLease BorrowScratch();

    // Lifetime.
    void BeginConstruction();
    // Ends the innermost construction; its objects come alive when activate is set.
    void EndConstruction(bool activate);
    static void SetPrefab(GameObject& object, const Prefab* prefab);
    Scene& SceneForNewObject(Transform* parent);
    void ObjectCreated(GameObject& object);
    void Awaken(Component& component);
    void Refresh(Component& component);
    void ActivateTree(GameObject& root);
    void ActivateObjects(std::span<const Ref<GameObject>> objects);
    void DestroyObject(GameObject& object, float delay);
    void DestroyComponent(Component& component, float delay);
    void ProcessDestruction();
    void ProcessDelayed();
    void FreeTree(GameObject& root);

    // Per-frame.
    void RunPendingStarts();
    void RunRoutines();
    void SweepRoutines();

    // Routines.
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);

    // Scenes.
    SceneBuilder* FindBuilder(const std::string& name);
    std::unique_ptr<Scene> BuildScene(const std::string& name);
    void ActivateScene(Scene& scene);
    void UnloadScene(Scene& scene);
    void SwitchTo(std::unique_ptr<Scene> next);
    void ProcessSceneLoads();
};

}  // namespace engine

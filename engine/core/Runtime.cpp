/*
 * Drives the frame and the life of scenes, components and routines. Frame advances the clock, then
 * runs input, physics, Start, Update, routines, LateUpdate and rendering, and ends with
 * destruction and scene loads. Refresh switches a component on or off and, together with
 * RunPendingStarts, keeps the per-frame lists in step. Destruction has two halves: the Destroy
 * calls mark and disable at once, and ProcessDestruction frees at the end of the frame, so loops
 * and pointers stay valid while handlers run.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"

namespace engine {

namespace {
Runtime* gCurrent = nullptr;
}

// ---- ComponentList ------------------------------------------------------------------------------

void ComponentList::Add(Component* component, int order) {
    // Inserting during a walk could shift or reallocate _items under it, so the entry is parked
    // until Settle.
    if (_walking) {
        _added.push_back({component, order});
    } else {
        Insert({component, order});
    }
}

void ComponentList::Remove(Component* component) {
    for (auto& e : _items) {
        if (e.component == component) {
            // Blanked and not erased, so that entries keep their positions for a walk in progress.
            e.component = nullptr;
            _holes = true;
            break;
        }
    }
    // A component added and removed during the same walk exists only here; left in place, it would
    // be inserted by Settle.
    std::erase_if(_added, [component](const Entry& e) { return e.component == component; });
    if (!_walking) Settle();
}

void ComponentList::Insert(const Entry& entry) {
    if (_items.empty() || _items.back().order <= entry.order) {
        _items.push_back(entry);
        return;
    }
    // Equal orders keep their order of arrival. Adding order 0 to 0, 0, 5 finds position 2 and
    // gives 0, 0, 0, 5.
    auto at = std::upper_bound(_items.begin(), _items.end(), entry.order,
                               [](int order, const Entry& e) { return order < e.order; });
    _items.insert(at, entry);
}

void ComponentList::Settle() {
    if (_holes) {
        std::erase_if(_items, [](const Entry& e) { return e.component == nullptr; });
        _holes = false;
    }
    if (!_added.empty()) {
        for (const Entry& e : _added) Insert(e);
        _added.clear();
    }
}

// ---- Runtime ------------------------------------------------------------------------------------

Runtime::Runtime() : _impl(std::make_unique<Impl>(*this)) {
    gCurrent = this;
    Time::SetCurrent(&_time);
    _impl->persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    // Live from the beginning, so objects created before Start, when there is no active scene, run
    // their handlers here.
    _impl->persistent->_live = true;
}

Runtime::~Runtime() {
    // Comes first, while the objects that want OnApplicationQuit still exist.
    Quit();
    Impl& impl = *_impl;
    impl.asyncLoads.clear();
    if (impl.active) impl.UnloadScene(*impl.active);
    impl.UnloadScene(*impl.persistent);
    impl.active.reset();
    impl.persistent.reset();
    impl.SweepRoutines();
    // Systems go after the scenes, so component teardown can still reach them.
    _systems.clear();
    // A Runtime created later has taken over the pointer and must keep it.
    if (gCurrent == this) {
        gCurrent = nullptr;
        Time::SetCurrent(nullptr);
    }
}

Runtime* Runtime::Current() { return gCurrent; }

System& Runtime::AddSystem(std::unique_ptr<System> system) {
    System& ref = *system;
    _systems.push_back(std::move(system));
    // A stable sort keeps systems of equal order as they were added. The returned reference stays
    // valid, since only the owning pointers move.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    return ref;
}

bool Runtime::Start(const std::string& firstScene) {
    std::unique_ptr<Scene> scene = _impl->BuildScene(firstScene);
    if (!scene) return false;
    _impl->SwitchTo(std::move(scene));
    return true;
}

void Runtime::Frame(float unscaledSeconds) {
    Impl& impl = *_impl;
    Time::State& t = _time;
    if (!(unscaledSeconds >= 0.0f)) unscaledSeconds = 0.0f;  // also catches NaN
    t.frameCount += 1;
    t.unscaledDeltaTime = unscaledSeconds;
    t.unscaledTime += unscaledSeconds;
    // The cap applies before the scale. With a maximum of 0.1 and a scale of 2, a frame of 0.5
    // seconds advances game time by 0.2, while unscaledTime takes the full 0.5.
    t.deltaTime = std::min(unscaledSeconds, t.maximumDeltaTime) * t.timeScale;
    t.gameTime += t.deltaTime;

    // 1. input
    for (auto& s : _systems) s->OnInput();

    // 2. physics steps at the fixed step
    t.accumulator += t.deltaTime;
    int steps = 0;
    // With a step of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 into the next
    // frame. The step limit bounds the work of one slow frame.
    while (t.accumulator >= t.fixedDeltaTime && steps < t.maximumStepsPerFrame) {
        t.accumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.fixedStepCount += 1;
        ++steps;
        t.inFixedStep = true;
        // Runs before the systems' step, so what FixedUpdate sets is seen by that same step.
        impl.fixedUpdates.ForEach([](Component* c) { c->FixedUpdate(); });
        for (auto& s : _systems) s->OnFixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    // Reached with whole steps left only when the limit stopped the loop. They are dropped and the
    // fraction is kept, so slow frames do not pile up a growing debt of steps.
    if (t.accumulator >= t.fixedDeltaTime) t.accumulator = std::fmod(t.accumulator, double(t.fixedDeltaTime));

    // 3. start
    impl.RunPendingStarts();
    // 4. update
    impl.updates.ForEach([](Component* c) { c->Update(); });
    // 5. routines
    impl.RunRoutines();
    // 6. late update
    impl.lateUpdates.ForEach([](Component* c) { c->LateUpdate(); });
    // 7. render
    for (auto& s : _systems) s->OnRender();
    // 8. end of frame
    impl.ProcessDelayed();
    // Follows ProcessDelayed, so an object whose delay ends in this frame is also freed in it.
    impl.ProcessDestruction();
    impl.ProcessSceneLoads();
    for (auto& s : _systems) s->OnEndFrame();
}

void Runtime::Quit() {
    if (_quitDone) return;
    // Set before the handlers run, so a Quit from inside one returns at once, as does the
    // destructor's call after an explicit Quit.
    _quitDone = true;
    // Gathered first and called afterwards, because a handler may change the scenes; a component
    // freed in between reads as null.
    std::vector<Ref<Component>> receivers;
    auto collect = [&](GameObject& go) {
        if (!go.IsLive()) return;
        for (const auto& c : go.Components())
            if (c->IsAwake() && (c->HandlerMask() & handler::ApplicationQuit))
                receivers.emplace_back(c.get());
    };
    if (_impl->active) _impl->active->ForEachObject(collect);
    _impl->persistent->ForEachObject(collect);
    for (const auto& r : receivers)
        if (Component* c = r.Get()) c->OnApplicationQuit();
}

int Runtime::LiveObjectCount() const {
    int n = 0;
    // Objects marked for destruction are left out although they still occupy memory.
    // Object::LiveCount differs: it includes them, and components too.
    auto count = [&n](GameObject& go) { n += go.IsDestroying() ? 0 : 1; };
    if (_impl->active && _impl->active->IsLive()) _impl->active->ForEachObject(count);
    _impl->persistent->ForEachObject(count);
    return n;
}

// ---- Lifetime -----------------------------------------------------------------------------------

Scene& Runtime::Impl::SceneForNewObject(Transform* parent) {
    if (parent) return *parent->GetGameObject().GetScene();
    if (building) return *building;
    if (active) return *active;
    return *persistent;
}

// Constructions form a stack, so an Instantiate inside a builder collects its own objects. Each
// call needs a matching EndConstruction.
void Runtime::Impl::BeginConstruction() { constructions.emplace_back(); }

void Runtime::Impl::EndConstruction(bool activate) {
    std::vector<GameObject*> built = std::move(constructions.back());
    constructions.pop_back();
    ScratchLease refs = BorrowScratch();
    for (GameObject* go : built) {
        // Cleared for the whole batch before a handler runs, so an Awake that looks at another
        // object of the tree does not find it still under construction.
        go->_constructing = false;
        refs.refs.emplace_back(go);
    }
    // Without activation the objects have had no Awake; a later SetActive(true) on the root brings
    // them up through ActivateTree.
    if (activate) ActivateObjects(refs.refs);
}

void Runtime::Impl::SetPrefab(GameObject& object, const Prefab* prefab) { object._prefab = prefab; }

void Runtime::Impl::ObjectCreated(GameObject& object) {
    if (!constructions.empty()) {
        object._constructing = true;
        constructions.back().push_back(&object);
    }
}

void Runtime::Impl::Awaken(Component& c) {
    if (c._awakened || c._destroying) return;
    // Set before the call, so that Awake cannot be entered twice if it leads back here.
    c._awakened = true;
    c.Awake();
}

// Compares the state the component should have with the one it has and runs OnEnable or OnDisable
// only on a difference, so repeated calls do no harm.
void Runtime::Impl::Refresh(Component& c) {
    GameObject& go = *c._gameObject;
    auto shouldRun = [&] { return c._enabled && !c._destroying && go.IsLive() && go.ActiveInHierarchy(); };
    bool run = shouldRun();
    if (run && !c._awakened) {
        Awaken(c);
        // Awake may have disabled the component, deactivated its object or destroyed it, so the
        // question is asked again.
        run = shouldRun();
    }
    if (run == c._activeAndEnabled) return;
    // Stored before the handlers, so that a nested Refresh, such as from an OnEnable that disables
    // its own component, compares against the new state.
    c._activeAndEnabled = run;
    if (run) {
        // A component that has started rejoins the lists at once. A new one waits in
        // pendingStarts, and RunPendingStarts adds it after Start, which keeps Update from running
        // first.
        if (c._started) {
            if (c._handlers & handler::Update) updates.Add(&c, 0);
            if (c._handlers & handler::LateUpdate) lateUpdates.Add(&c, c.LateUpdateOrder());
            if (c._handlers & handler::FixedUpdate) fixedUpdates.Add(&c, 0);
        } else if (!c._pendingStart) {
            // Keeps a component that is switched off and on again before its Start from being
            // queued twice.
            c._pendingStart = true;
            pendingStarts.emplace_back(&c);
        }
        c.OnEnable();
    } else {
        if (c._started) {
            if (c._handlers & handler::Update) updates.Remove(&c);
            if (c._handlers & handler::LateUpdate) lateUpdates.Remove(&c);
            if (c._handlers & handler::FixedUpdate) fixedUpdates.Remove(&c);
        }
        c.OnDisable();
    }
}

namespace {
void CollectTree(GameObject& root, std::vector<Ref<GameObject>>& out) {
    // Parents come before their children: A with children B and D, where B has child C, gives A,
    // B, C, D. FreeTree relies on this when it walks backwards.
    out.emplace_back(&root);
    for (Transform* child : root.GetTransform().Children()) CollectTree(child->GetGameObject(), out);
}
}  // namespace

Runtime::Impl::ScratchLease Runtime::Impl::BorrowScratch() {
    // Each nested borrower gets the next list. A handler run by ActivateObjects may destroy a
    // tree, which needs a list of its own while the outer loop still reads the first.
    if (scratchDepth == scratch.size()) scratch.emplace_back();
    std::vector<Ref<GameObject>>& v = scratch[scratchDepth++];
    v.clear();
    return {*this, v};
}

// The first pass awakens the batch and the second enables it, so an OnEnable can use another
// active object of the batch that has already had its Awake.
void Runtime::Impl::ActivateObjects(std::span<const Ref<GameObject>> objects) {
    // Handlers may destroy or create objects: the passes hold handles, not pointers.
    for (const auto& r : objects) {
        GameObject* go = r.Get();
        if (!go || !go->IsLive() || !go->ActiveInHierarchy()) continue;
        // The size is read again on each turn, so components added by an Awake are reached; Awaken
        // skips those already done.
        for (size_t i = 0; i < go->_components.size(); ++i) Awaken(*go->_components[i]);
    }
    for (const auto& r : objects) {
        GameObject* go = r.Get();
        // Inactive objects are not skipped here, because Refresh is also what sends them
        // OnDisable.
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            Refresh(c);
            // Only an inactive object stops its routines; disabling just the component leaves them
            // running.
            if (!go->ActiveInHierarchy()) StopRoutinesOf(c);
        }
    }
}

void Runtime::Impl::ActivateTree(GameObject& root) {
    ScratchLease tree = BorrowScratch();
    CollectTree(root, tree.refs);
    ActivateObjects(tree.refs);
}

void Runtime::Impl::DestroyObject(GameObject& object, float delay) {
    if (object._destroying) return;
    if (delay > 0.0f) {
        // The delay counts in scaled game time: 2 seconds asked for at time 10 falls due at 12.
        // The Ref reads as null if the object is freed earlier.
        delayed.push_back({Time::GameTime() + delay, Ref<GameObject>(&object), {}});
        return;
    }
    ScratchLease tree = BorrowScratch();
    CollectTree(object, tree.refs);
    // The whole tree is marked before a handler runs, so an OnDisable already sees the rest of the
    // tree as being destroyed. No null test is needed, since nothing can have been freed since the
    // tree was collected.
    for (const auto& r : tree.refs) {
        GameObject* go = r.Get();
        go->_destroying = true;
        for (const auto& c : go->_components) c->_destroying = true;
    }
    for (const auto& r : tree.refs) {
        GameObject* go = r.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            StopRoutinesOf(c);
            // The mark makes the wanted state false, so OnDisable runs now, while OnDestroy waits
            // for ProcessDestruction.
            Refresh(c);
        }
    }
    // Only the root is queued; FreeTree collects the tree again when it is freed.
    destroyObjects.emplace_back(&object);
}

void Runtime::Impl::DestroyComponent(Component& c, float delay) {
    if (c._destroying) return;
    // The transform is a member of its object, so it cannot be removed from the component list and
    // freed alone.
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    if (delay > 0.0f) {
        delayed.push_back({Time::GameTime() + delay, {}, Ref<Component>(&c)});
        return;
    }
    c._destroying = true;
    StopRoutinesOf(c);
    Refresh(c);
    destroyComponents.emplace_back(&c);
}

void Runtime::Impl::ProcessDelayed() {
    if (delayed.empty()) return;
    const double now = Time::GameTime();
    // Due entries are taken out first, because the handlers run by the destruction below may
    // append to delayed.
    std::vector<Delayed> due;
    std::erase_if(delayed, [&](const Delayed& d) {
        if (d.dueGameTime > now) return false;
        due.push_back(d);
        return true;
    });
    for (const Delayed& d : due) {
        if (GameObject* go = d.object.Get()) DestroyObject(*go, 0.0f);
        if (Component* c = d.component.Get()) DestroyComponent(*c, 0.0f);
    }
}

// Runs OnDestroy over the whole tree while it is still allocated, then unlinks the root and
// releases the objects.
void Runtime::Impl::FreeTree(GameObject& root) {
    ScratchLease tree = BorrowScratch();
    std::vector<Ref<GameObject>>& refs = tree.refs;
    CollectTree(root, refs);
    for (const auto& r : refs) {
        GameObject* go = r.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component& c = *go->_components[i];
            // A component that never had its Awake gets no OnDestroy either.
            if (c._awakened) {
                c._awakened = false;  // OnDestroy runs once
                c.OnDestroy();
            }
        }
    }
    if (Transform* parent = root._transform._parent) std::erase(parent->_children, &root._transform);
    root._transform._parent = nullptr;
    // Children first, so that no freed object is reachable from a live one.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        if (GameObject* go = it->Get()) go->_scene->Release(*go);
    }
}

void Runtime::Impl::ProcessDestruction() {
    // Stopped routines go before their owners, since destroying a frame runs the destructors of
    // locals that may refer to the component.
    SweepRoutines();
    // OnDestroy may destroy more, which the next round picks up. After 64 rounds the rest waits
    // for the next frame, so handlers that keep creating and destroying cannot hang this one.
    for (int round = 0; round < 64 && (!destroyObjects.empty() || !destroyComponents.empty()); ++round) {
        // Moved out so that handlers can queue more without disturbing the loop.
        auto components = std::move(destroyComponents);
        destroyComponents.clear();
        for (const auto& r : components) {
            Component* c = r.Get();
            if (!c) continue;
            if (c->_awakened) {
                c->_awakened = false;
                c->OnDestroy();
            }
            GameObject& go = *c->_gameObject;
            auto& list = go._components;
            // Looked up after OnDestroy, which may have added components and reallocated the list.
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(destroyObjects);
        destroyObjects.clear();
        for (const auto& r : objects)
            if (GameObject* go = r.Get()) FreeTree(*go);
        SweepRoutines();
    }
    if (active) active->Compact();
    persistent->Compact();
}

// ---- Per-frame ----------------------------------------------------------------------------------

void Runtime::Impl::RunPendingStarts() {
    // Components enabled by a Start get their own Start in a later round of the same frame, up to
    // the limit of 64.
    for (int round = 0; round < 64 && !pendingStarts.empty(); ++round) {
        auto batch = std::move(pendingStarts);
        pendingStarts.clear();
        for (const auto& r : batch) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared before the test below, so a component that was switched off before its Start
            // can be queued again by Refresh.
            c->_pendingStart = false;
            if (!c->_activeAndEnabled || c->_started) continue;
            c->_started = true;
            c->Start();
            // Start may have switched its own component off; Refresh then adds it to the lists
            // when it is enabled again.
            if (c->_activeAndEnabled) {
                if (c->_handlers & handler::Update) updates.Add(c, 0);
                if (c->_handlers & handler::LateUpdate) lateUpdates.Add(c, c->LateUpdateOrder());
                if (c->_handlers & handler::FixedUpdate) fixedUpdates.Add(c, 0);
            }
        }
    }
}

RoutineId Runtime::Impl::StartRoutine(Component& owner, Routine routine) {
    // An empty or finished routine yields 0, the same value as a refusal.
    if (routine.Done()) return 0;
    if (owner._destroying || !owner._gameObject->IsLive() || !owner._gameObject->ActiveInHierarchy()) {
        Log::Error("routine not started: object '" + owner._gameObject->Name() + "' is inactive");
        return 0;
    }
    const RoutineId id = ++nextRoutineId;
    Routine::Handle handle = routine.Release();
    // Registered before the first resume, so that a stop caused by the routine itself finds the
    // entry.
    routines.push_back({id, Ref<Component>(&owner), handle, false});
    handle.resume();  // runs to its first wait
    if (handle.done()) StopRoutine(id);
    return id;
}

void Runtime::Impl::StopRoutine(RoutineId id) {
    // Only marked here, because the routine may be the one now running; SweepRoutines destroys the
    // frame.
    for (auto& r : routines)
        if (r.id == id) r.dead = true;
}

void Runtime::Impl::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines)
        if (r.owner.Get() == &owner) r.dead = true;
}

void Runtime::Impl::RunRoutines() {
    // Routines started during this phase have already run to their first wait, so they are left
    // for the next frame.
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        if (routines[i].dead) continue;
        Component* owner = routines[i].owner.Get();
        if (!owner || owner->_destroying) {
            routines[i].dead = true;
            continue;
        }
        Routine::Handle top = routines[i].handle;
        Routine::Handle inner = Routine::Innermost(top);
        if (!Routine::Ready(inner)) continue;
        // Cleared before resuming, because the resumed code may record its next wait in the same
        // promise.
        inner.promise().wait = Routine::WaitKind::None;
        inner.resume();
        if (top.done()) routines[i].dead = true;  // re-index: resume may have grown the vector
    }
    SweepRoutines();
}

void Runtime::Impl::SweepRoutines() {
    // A routine may be stopped while it runs; its frame is destroyed only here, outside it.
    std::erase_if(routines, [](RoutineEntry& r) {
        if (!r.dead) return false;
        // This also frees the routines being awaited, since each is held by a ChildAwaiter inside
        // its parent's frame.
        r.handle.destroy();
        return true;
    });
}

// ---- Free functions -----------------------------------------------------------------------------

void Destroy(GameObject* object, float delaySeconds) {
    if (!object || !Runtime::Current()) return;
    Runtime::Current()->GetImpl().DestroyObject(*object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
    if (!component || !Runtime::Current()) return;
    Runtime::Current()->GetImpl().DestroyComponent(*component, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !Runtime::Current()) return;
    Runtime::Impl& impl = Runtime::Current()->GetImpl();
    // Passing a child moves the whole tree it belongs to.
    GameObject& root = object->GetTransform().Root().GetGameObject();
    if (root.GetScene() == impl.persistent.get()) return;
    const bool wasLive = root.IsLive();
    Scene::MoveTree(root, *impl.persistent);
    // An object taken from a scene that is not live yet becomes live by the move, so its handlers
    // have to be run here.
    if (!wasLive && root.IsLive()) impl.ActivateTree(root);
}

}  // namespace engine

/*
 * Registers scene builders by name and carries out scene changes. Load requests are only recorded
 * here; ProcessSceneLoads later builds the scene, and SwitchTo unloads the old one, activates the
 * new one and fires onSceneLoaded. Background loads take at least two passes, one to build and a
 * later one to activate.
 */
#include "engine/core/SceneManager.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Scene.h"

namespace engine {

Event<Scene&> SceneManager::onSceneLoaded;

namespace {
Runtime::Impl& Impl() {
    assert(Runtime::Current() && "no Runtime exists");
    return Runtime::Current()->GetImpl();
}
}  // namespace

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    auto& registry = Impl().registry;
    for (auto& [n, b] : registry) {
        if (n == name) {
            // Replacing the builder in place keeps the scene's position in the registry, and so
            // its build index.
            b = std::move(builder);
            return;
        }
    }
    registry.emplace_back(name, std::move(builder));
}

bool SceneManager::Exists(const std::string& name) { return Impl().FindBuilder(name) != nullptr; }

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (const auto& [n, b] : Impl().registry) names.push_back(n);
    return names;
}

bool SceneManager::LoadScene(const std::string& name) {
    Runtime::Impl& impl = Impl();
    if (!impl.FindBuilder(name)) {
        Log::Error("scene '" + name + "' is not registered");
        return false;
    }
    // One name is held, so the last request wins: loading A and then B before the loads are
    // processed builds only B.
    impl.pendingLoad = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    Runtime::Impl& impl = Impl();
    if (!impl.FindBuilder(name)) {
        Log::Error("scene '" + name + "' is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    impl.asyncLoads.push_back(op);
    return op;
}

bool SceneManager::ReloadScene() { return LoadScene(ActiveScene().Name()); }

Scene& SceneManager::ActiveScene() {
    Runtime::Impl& impl = Impl();
    return impl.active ? *impl.active : *impl.persistent;
}

Scene& SceneManager::PersistentScene() { return *Impl().persistent; }

// ---- Runtime side -------------------------------------------------------------------------------

SceneBuilder* Runtime::Impl::FindBuilder(const std::string& name) {
    for (auto& [n, b] : registry)
        if (n == name) return &b;
    return nullptr;
}

std::unique_ptr<Scene> Runtime::Impl::BuildScene(const std::string& name) {
    SceneBuilder* builder = FindBuilder(name);
    if (!builder) {
        Log::Error("scene '" + name + "' is not registered");
        return nullptr;
    }
    int index = 0;
    while (registry[static_cast<size_t>(index)].first != name) ++index;
    auto scene = std::make_unique<Scene>(name, index);
    // The previous value is restored after the builder returns, so a nested build leaves the outer
    // scene as the one being built.
    Scene* outer = building;
    building = scene.get();
    (*builder)(*scene);
    building = outer;
    return scene;
}

void Runtime::Impl::ActivateScene(Scene& scene) {
    scene._live = true;
    // Handles are gathered before activation starts, so objects added to the scene by handlers do
    // not change the list being activated.
    ScratchLease objects = BorrowScratch();
    scene.ForEachObject([&](GameObject& go) { objects.refs.emplace_back(&go); });
    ActivateObjects(objects.refs);
}

void Runtime::Impl::UnloadScene(Scene& scene) {
    for (GameObject* root : scene.RootObjects()) DestroyObject(*root, 0.0f);
    ProcessDestruction();
    // Objects created by OnDestroy handlers of the unloaded scene go with it.
    for (int round = 0; round < 8 && scene.ObjectCount() > 0; ++round) {
        // Each round may create new objects again; the limit of 8 keeps this from looping forever.
        for (GameObject* root : scene.RootObjects()) DestroyObject(*root, 0.0f);
        ProcessDestruction();
    }
    scene._live = false;
}

void Runtime::Impl::SwitchTo(std::unique_ptr<Scene> next) {
    // The old scene is still the active one while its OnDestroy handlers run; the new one takes
    // its place before its own objects activate.
    if (active) UnloadScene(*active);
    active = std::move(next);
    ActivateScene(*active);
    SceneManager::onSceneLoaded.Invoke(*active);
}

void Runtime::Impl::ProcessSceneLoads() {
    // A synchronous load wins over background ones requested in the same frame.
    if (!pendingLoad.empty()) {
        // The request is taken out and cleared before building, so a LoadScene call made by the
        // builder or a handler is kept for the next pass.
        const std::string name = std::move(pendingLoad);
        pendingLoad.clear();
        if (auto scene = BuildScene(name)) SwitchTo(std::move(scene));
        return;
    }
    for (size_t i = 0; i < asyncLoads.size(); ++i) {
        AsyncOperation& op = *asyncLoads[i];
        if (!op._built) {
            op._built = BuildScene(op._sceneName);
            op._progress = 0.9f;
            if (!op._built) {
                // A failed build also ends as done with progress 1, so waiting code does not hang;
                // the sweep below then drops it.
                op._done = true;
                op._progress = 1.0f;
            }
            continue;
        }
        if (op.allowSceneActivation) {
            // Erasing drops the list's reference, so this copy keeps the operation alive through
            // the switch. Erasing first also matters because handlers may append to asyncLoads.
            // The operation reports done only after onSceneLoaded has fired.
            std::shared_ptr<AsyncOperation> keep = asyncLoads[i];
            asyncLoads.erase(asyncLoads.begin() + static_cast<std::ptrdiff_t>(i));
            SwitchTo(std::move(keep->_built));
            keep->_progress = 1.0f;
            keep->_done = true;
            return;  // one scene change per frame
        }
    }
    std::erase_if(asyncLoads, [](const auto& op) { return op->_done; });
}

}  // namespace engine

#pragma once

// Scenes by name: a registry of builders, loading (immediate or held back until allowed), and
// the scene-loaded notice. The static functions act on the current Runtime.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// The progress of a background load. The new scene is built at the end of the frame of the
// request (progress 0.9) and replaces the current one at the end of the first frame in which
// allowSceneActivation is true (progress 1, done).
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    const std::string& SceneName() const { return _sceneName; }

private:
    friend class SceneManager;
    friend class Runtime;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    std::unique_ptr<Scene> _built;
};

class SceneManager {
public:
    // Registers (or replaces) the builder of a scene. Registration order gives build indices.
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Exists(const std::string& name);
    static std::vector<std::string> SceneNames();

    // Replaces the active scene at the end of this frame: every object that is not persistent is
    // destroyed, the new scene is built and activated, then onSceneLoaded fires. An unknown name
    // is refused with a logged error and returns false.
    static bool LoadScene(const std::string& name);
    // As LoadScene, built in the background and activated only once allowed. Null when the name
    // is unknown (logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads the active scene again.
    static bool ReloadScene();
    static Scene& ActiveScene();
    // The scene that holds objects marked DontDestroyOnLoad.
    static Scene& PersistentScene();

    // After a scene has been activated (its objects awakened and enabled, before their Start),
    // including the first scene. The argument is the new active scene.
    static Event<Scene&> onSceneLoaded;
};

}  // namespace engine

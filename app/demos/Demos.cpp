/*
 * Keeps one table of demos, pairing each description with the function that builds its scene.
 * Registration hands the scene names and builders to the SceneManager, while the public list
 * exposes the descriptions without the builders. A new demo needs a row in this table and a
 * builder declared in the header.
 */
#include "app/demos/Demos.h"

#include "engine/core/SceneManager.h"

namespace {

struct Entry {
    DemoInfo info;
    void (*build)(engine::Scene&);
};

// A static inside the function is built on the first call, so the table is ready however early
// another file asks for it.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {{"physics", "PhysicsDemo", "rocks and balls falling onto a triangle-mesh ground"},
         demo::BuildPhysics},
        {{"lights", "LightsDemo", "lit meshes under a sun and three circling point lights, with bloom"},
         demo::BuildLights},
        {{"lines", "LinesDemo", "orbit rings drawn as lines and comets leaving trails"}, demo::BuildLines},
        {{"audio", "AudioDemo", "every synthesised sound in turn"}, demo::BuildAudio},
        {{"particles", "ParticlesDemo",
          "explosions with sparks, fire and smoke, and a vortex of sparkles, with bloom"},
         demo::BuildParticles},
        {{"ui", "UiDemo", "every interface widget, with a line of text in each script the game ships"},
         demo::BuildUi},
    };
    return entries;
}

}  // namespace

const std::vector<DemoInfo>& Demos() {
    // Copied out of the table once; later calls return the same vector, so references to it stay
    // valid.
    static const std::vector<DemoInfo> infos = [] {
        std::vector<DemoInfo> v;
        for (const Entry& e : Entries()) v.push_back(e.info);
        return v;
    }();
    return infos;
}

void RegisterDemoScenes() {
    for (const Entry& e : Entries()) engine::SceneManager::Register(e.info.scene, e.build);
}

#pragma once

// Base of every CPU-side render resource (meshes, textures, shaders, materials). Each object has
// an id that is unique for the run, so that backends can key their GPU copies by it; a copy gets a
// new id. Content versions come from one run-wide counter, so a version never repeats, not even
// across objects: a backend that compares versions can never mistake new content for old.

#include <cstdint>
#include <vector>

namespace engine {

class RenderResource {
public:
    uint64_t ResourceId() const { return _resourceId; }

    // Backends that keep GPU copies call Listen() once and StopListening() when they go away;
    // while at least one listens, destroyed resources are recorded for TakeReleased().
    static void Listen();
    static void StopListening();
    // Moves the ids of resources destroyed since the last call into out (cleared first).
    // Thread-safe: resources may die on any thread.
    static void TakeReleased(std::vector<uint64_t>& out);

    // A fresh content version, greater than every one handed out before.
    static uint64_t NextVersion();

protected:
    RenderResource();
    RenderResource(const RenderResource& other);
    RenderResource& operator=(const RenderResource& other);
    ~RenderResource();

private:
    uint64_t _resourceId;
};

}  // namespace engine

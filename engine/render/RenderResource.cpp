/*
 * Hands out ids and versions from atomic counters and, while the listener count is above zero,
 * collects the ids of destroyed resources in one mutex-guarded list that TakeReleased empties.
 */
#include "engine/render/RenderResource.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
std::atomic<uint64_t> nextVersion{1};
std::atomic<int> listeners{0};

struct ReleaseList {
    std::mutex mutex;
    std::vector<uint64_t> ids;
};

ReleaseList& Released() {
    static ReleaseList list;
    return list;
}
}  // namespace

RenderResource::RenderResource() : _resourceId(nextId.fetch_add(1)) {}

RenderResource::RenderResource(const RenderResource&) : _resourceId(nextId.fetch_add(1)) {}

// The id names the object, not its content, so assignment keeps it.
RenderResource& RenderResource::operator=(const RenderResource&) { return *this; }

RenderResource::~RenderResource() {
    // With no listener to drain it, the list would keep growing, so nothing is recorded.
    if (listeners.load() == 0) return;
    ReleaseList& list = Released();
    std::lock_guard lock(list.mutex);
    list.ids.push_back(_resourceId);
}

void RenderResource::Listen() { listeners.fetch_add(1); }

void RenderResource::StopListening() {
    // fetch_sub returns the old count, so 1 means the last listener has just left and the ids
    // still waiting can be dropped.
    if (listeners.fetch_sub(1) == 1) {
        ReleaseList& list = Released();
        std::lock_guard lock(list.mutex);
        list.ids.clear();
    }
}

void RenderResource::TakeReleased(std::vector<uint64_t>& out) {
    out.clear();
    ReleaseList& list = Released();
    std::lock_guard lock(list.mutex);
    out.swap(list.ids);
}

uint64_t RenderResource::NextVersion() { return nextVersion.fetch_add(1); }

}  // namespace engine

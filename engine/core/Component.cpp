/*
 * Passes a component's requests on to its GameObject or to the current Runtime. The name, layer,
 * tag and transform calls dereference the owner unchecked, so the component must already be
 * attached. Routine calls without a current runtime do nothing.
 */
#include "engine/core/Component.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeImpl.h"

namespace engine {

Component::~Component() {
    // Freed only at the end of a frame, after OnDisable took it off every list.
    assert(!_activeAndEnabled || !_gameObject || dynamic_cast<Transform*>(this));
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without a runtime or an owner, only the flag changes here.
    if (Runtime::Current() && _gameObject) Runtime::Current()->GetImpl().Refresh(*this);
}

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

const std::string& Component::Name() const { return _gameObject->Name(); }
int Component::Layer() const { return _gameObject->Layer(); }
bool Component::CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }

RoutineId Component::StartRoutine(Routine routine) {
    // An id of 0 tells the caller that no runtime took the routine.
    if (!Runtime::Current()) return 0;
    return Runtime::Current()->GetImpl().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (Runtime::Current()) Runtime::Current()->GetImpl().StopRoutine(id);
}

void Component::StopAllRoutines() {
    if (Runtime::Current()) Runtime::Current()->GetImpl().StopRoutinesOf(*this);
}

}  // namespace engine

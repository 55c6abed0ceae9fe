#pragma once

// One fire request of planet-mode input, the whole of what a weapon learns about the aim: the
// point on the body, the object hit there, and whether the press that made it goes on. Made by
// the input (and by scripted input standing in for it), handed to WeaponFireTarget and on to the
// weapon that fires; it lives for that one call.

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace game {

struct FireRequest {
    // Where the aim ray met the body, world space.
    engine::Vector3 point{0.0f};
    // The object the aim ray hit (what a beam is hitting); empty when nothing was hit.
    engine::Ref<engine::GameObject> target;
    // The press goes on after this request: a held weapon fires again next frame. False for the
    // request of a tap's release, after which a held weapon stops.
    bool held = false;
};

}  // namespace game

#include "game/input/ZoomBand.h"

#include "engine/math/Mathf.h"

namespace game {

using namespace engine;

Vector3 ZoomBand::ShortenInside(const Vector3& from, const Vector3& to) const {
    // Integer tenths: summing 0.1 in floats would take an eleventh step just short of 1.
    for (int step = 0; step < 10; ++step) {
        const float t = float(step) / 10.0f;
        if (Outside(LerpUnclamped(from, to, t))) {
            return LerpUnclamped(from, to, Mathf::Clamp01(t - 0.1f));
        }
    }
    return to;
}

}  // namespace game

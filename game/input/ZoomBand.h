#pragma once

// The band of distances from the planet's centre (the world origin) that the camera's zoom point
// keeps: plain arithmetic shared by the pinch, the wheel and the per-frame band check.

#include "engine/math/Vector.h"

namespace game {

class ZoomBand {
public:
    ZoomBand(float minimum, float maximum) : _minimum(minimum), _maximum(maximum) {}

    float Minimum() const { return _minimum; }
    float Maximum() const { return _maximum; }
    bool Below(const engine::Vector3& point) const { return engine::Magnitude(point) < _minimum; }
    bool Above(const engine::Vector3& point) const { return engine::Magnitude(point) > _maximum; }
    bool Outside(const engine::Vector3& point) const { return Below(point) || Above(point); }

    // Walks from `from` towards `to` at t = 0, 0.1, ..., 0.9. At the first point outside the band
    // it returns the point one tenth before it (`from` itself when that first point is `from`);
    // when none of the ten lies outside it returns `to` unchanged, even if `to` is outside.
    engine::Vector3 ShortenInside(const engine::Vector3& from, const engine::Vector3& to) const;

private:
    float _minimum;
    float _maximum;
};

}  // namespace game

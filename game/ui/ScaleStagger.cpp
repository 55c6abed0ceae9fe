#include "game/ui/ScaleStagger.h"

#include <algorithm>

namespace game {

void ScaleStagger::SetCount(int count) {
    _transition.assign(static_cast<size_t>(count), 0.0f);
    _scale.assign(static_cast<size_t>(count), _scaleOutCurve.Evaluate(0.0f));
}

void ScaleStagger::Begin(bool open) {
    _scaleIn = open;
    _currentState = open ? TweenState::Expand : TweenState::Shrink;
    _time = 0.0f;
    // Staggered items wait at their present progress; showing the scale-in curve there keeps
    // them from flashing at whatever size they had before their turn.
    if (open)
        for (size_t i = 0; i < _transition.size(); ++i) _scale[i] = _scaleInCurve.Evaluate(_transition[i]);
}

bool ScaleStagger::Step(float seconds) {
    if (_currentState == TweenState::Idle) return false;
    const bool expand = _currentState == TweenState::Expand;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        if (expand && _length > 0.0f && static_cast<float>(i) > _time) continue;
        float& progress = _transition[static_cast<size_t>(i)];
        if (expand) {
            progress = std::min(progress + kRate * seconds, 1.0f);
            _scale[static_cast<size_t>(i)] = _scaleInCurve.Evaluate(progress);
        } else {
            progress = std::max(progress - kRate * seconds, 0.0f);
            _scale[static_cast<size_t>(i)] = _scaleOutCurve.Evaluate(progress);
        }
    }
    if (_length > 0.0f) _time += seconds * static_cast<float>(count) / _length;
    // The last item is the last to arrive: it starts last when opening and all move together
    // when closing.
    const bool done = count == 0 || (expand ? _transition.back() == 1.0f : _transition.back() == 0.0f);
    if (done) _currentState = TweenState::Idle;
    return done;
}

}  // namespace game

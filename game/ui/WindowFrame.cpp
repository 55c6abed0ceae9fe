#include "game/ui/WindowFrame.h"

#include <cassert>

#include "engine/math/Mathf.h"

namespace game {

using namespace engine;

namespace {

// Close enough to count as the end size; the clamps land on it exactly in practice.
constexpr float kArrivedSquared = 1e-10f;

bool Arrived(Vector2 a, Vector2 b) { return SqrMagnitude(a - b) < kArrivedSquared; }

}  // namespace

void WindowFrame::BeginExpand() {
    // A full size below the collapsed one could never be reached: the clamps would hold it back.
    assert(_rectSize.x >= _startScale.x && _rectSize.y >= _startScale.y);
    _currentState = TweenState::Expand;
}

bool WindowFrame::Step(float distance) {
    switch (_currentState) {
        case TweenState::Expand:
            if (_scaleY) {
                _currentScale.y = Mathf::Clamp(_currentScale.y + distance, _startScale.y, _rectSize.y);
                if (_currentScale.y == _rectSize.y) _scaleY = false;
            } else {
                _currentScale.x = Mathf::Clamp(_currentScale.x + distance, _startScale.x, _rectSize.x);
            }
            if (!Arrived(_currentScale, _rectSize)) return false;
            break;
        case TweenState::Shrink:
            if (!_scaleY) {
                _currentScale.x = Mathf::Clamp(_currentScale.x - distance, _startScale.x, _rectSize.x);
                if (_currentScale.x == _startScale.x) _scaleY = true;
            } else {
                _currentScale.y = Mathf::Clamp(_currentScale.y - distance, _startScale.y, _rectSize.y);
            }
            if (!Arrived(_currentScale, _startScale)) return false;
            break;
        case TweenState::Idle:
            return false;
    }
    _currentState = TweenState::Idle;
    return true;
}

}  // namespace game

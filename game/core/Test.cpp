/*
 * Counts frames in unscaled time but orbits in scaled time, so slow motion slows the orbit and not
 * the counter.
 */
#include "game/core/Test.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIText.h"

namespace game {

using namespace engine;

void Test::Start() {
    _camera = Camera::Main();
    Application::SetTargetFrameRate(60);
}

void Test::Update() {
    ++_frames;
    _time += Time::UnscaledDeltaTime();
    // The excess over a second is dropped: at 0.3 s a frame, the fourth frame (1.2 s) shows 4.
    if (_time > 1.0f) {
        if (UIText* t = text.Get()) t->SetText(std::to_string(_frames));
        _frames = 0;
        _time = 0.0f;
    }
    if (Camera* camera = _camera.Get())
        camera->GetTransform().RotateAround(Vectors::Zero, Vectors::Up, 50.0f * Time::DeltaTime());
}

}  // namespace game

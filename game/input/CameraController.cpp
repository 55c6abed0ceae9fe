/*
 * Moves a camera rig by easing towards targets. Input methods shift the zoom target or turn the
 * root, and Update then draws the camera towards the zoom target, the pivot towards _camRot and
 * the root towards _controlRot. The zoom limits are rebuilt from the defaults each time Update
 * gets that far, and the zoom methods test against the latest values. In the fighter camera type
 * Update does nothing, so neither easing nor limits advance.
 */
#include "game/input/CameraController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"

namespace game {

using namespace engine;

namespace {
// Rate of the position easing per second (rig root and camera).
constexpr float kMoveRate = 5.0f;
constexpr int kRotateRate = 5;
constexpr int kFighterRotateRate = 15;
// Degrees of rig turn per unit of RotateMovement's difference.
constexpr float kRotateDivisor = 15.0f;
// The wheel's ZoomMovement takes the scroll axis times this.
constexpr float kWheelZoomScale = 5.0f;
}  // namespace

void CameraController::Awake() {
    Instance.Set(this);
    if (!_camera) _camera = Camera::Main();
    _camRot = Quaternions::Identity;
    _controlRot = Quaternions::Identity;
    // Called once directly, since the subscription below only reports later changes.
    SetGameTypeSpeed();
    // The camera follows faster in fighter mode.
    GameController::onGameTypeChanged.Subscribe(this, [this] { SetGameTypeSpeed(); });
    // Update overwrites both limits with scaled values, so the unscaled ones are kept here;
    // scaling the limits themselves would compound every frame.
    _defaultZoomMax = _zoomMax;
    _defaultZoomMin = _zoomMin;
}

void CameraController::OnDestroy() {
    // The handler captures this, so it must be gone before the object is.
    GameController::onGameTypeChanged.Unsubscribe(this);
    Instance.Release(this);
}

void CameraController::SetGameTypeSpeed() {
    const GameController* game = GameController::Control;
    // Without a game controller the slower rate applies.
    const bool shoot = game && game->_gameType == GameController::GameType::Shoot;
    _multiplyLerp = shoot ? kFighterRotateRate : kRotateRate;
}

Transform* CameraController::CameraTransform() const {
    engine::Camera* camera = _camera.Get();
    return camera ? &camera->GetTransform() : nullptr;
}

void CameraController::Update() {
    if (_cameraType == CameraType::Fighter) return;
    // A camera enabled after this rig woke is picked up here.
    if (!_camera) _camera = Camera::Main();
    Transform* zoom = _zoomTarget.Get();
    Transform* pivot = _rotateTarget.Get();
    Transform& root = GetTransform();
    // Real time: the camera keeps its pace in slow motion and at speed.
    const float dt = Time::UnscaledDeltaTime();

    // 1. Move.
    const float s = Mathf::Clamp01(dt * kMoveRate);
    root.SetPosition(Lerp(root.Position(), Vectors::Zero, s));
    Transform* camera = CameraTransform();
    if (camera && zoom) camera->SetPosition(Lerp(camera->Position(), zoom->Position(), s));

    // 2. Rotate.
    const float r = Mathf::Clamp01(dt * float(_multiplyLerp));
    if (pivot) pivot->SetLocalRotation(engine::Lerp(pivot->LocalRotation(), _camRot, r));
    root.SetRotation(engine::Lerp(root.Rotation(), _controlRot, r));

    // 3. Band: restored by at most one unit a frame.
    _zoomMax = _defaultZoomMax * ZoomValue;
    _zoomMin = _defaultZoomMin * ZoomValue;
    if (!zoom) return;
    const ZoomBand band = Band();
    // Below the band the target backs away along its forward axis, above it the target advances. A
    // large change of ZoomValue is therefore worked off over several frames.
    if (band.Below(zoom->Position())) {
        zoom->SetPosition(zoom->Position() - zoom->Forward());
    } else if (band.Above(zoom->Position())) {
        zoom->SetPosition(zoom->Position() + zoom->Forward());
    }
}

void CameraController::CameraZoom() {
    // Both write the same zoom target, so the wheel starts from wherever the pinch left it.
    PinchZoom();
    WheelZoom();
}

void CameraController::PinchZoom() {
    Transform* zoom = _zoomTarget.Get();
    if (!zoom || Input::TouchCount() != 2) return;
    const Touch& a = Input::GetTouch(0);
    const Touch& b = Input::GetTouch(1);
    // Subtracting each delta gives the fingers' previous positions. Closing from 100 to 80 pixels
    // makes p 20, which moves the target backwards.
    const float before = Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = Distance(a.position, b.position);
    // Positive while the fingers close.
    const float p = before - now;
    const float distance = Magnitude(zoom->Position());
    // The limit is tested before the step, so one step can overshoot; the band check below handles
    // that.
    if ((p > 0.0f && distance < _zoomMax) || (p < 0.0f && distance > _zoomMin)) {
        zoom->SetPosition(zoom->Position() + zoom->Forward() * (-p / kPinchPixelsPerUnit));
    }
    const ZoomBand band = Band();
    if (!band.Outside(zoom->Position())) return;
    if (Transform* camera = CameraTransform()) {
        zoom->SetPosition(band.ShortenInside(camera->Position(), zoom->Position()));
    }
}

void CameraController::WheelZoom() {
    Transform* zoom = _zoomTarget.Get();
    if (!zoom) return;
    const float axis = Input::MouseScrollDelta().y * kWheelAxisPerStep;
    if (axis == 0.0f) return;
    const float distance = Magnitude(zoom->Position());
    // The distance is measured from the world origin. A negative axis backs away by one unit and a
    // positive one advances by one, each only while its limit is not reached.
    if (axis < 0.0f && distance < _zoomMax) {
        zoom->SetPosition(zoom->Position() - zoom->Forward());
    } else if (axis > 0.0f && distance > _zoomMin) {
        zoom->SetPosition(zoom->Position() + zoom->Forward());
    }
    // Adds a second, height-dependent step that starts from the position just set.
    ZoomMovement(axis * kWheelZoomScale);
}

void CameraController::ZoomMovement(float zoomAmt) {
    Transform* zoom = _zoomTarget.Get();
    if (!zoom) return;
    const Vector3 position = zoom->Position();
    // The step grows with height: zoomAmt 0.5 at height 20 moves ten units along forward, at
    // height 4 only two.
    Vector3 candidate = position + zoom->Forward() * zoomAmt * position.y;
    // A step that would reach either height limit is dropped whole, not shortened.
    if (candidate.y >= float(_maximumHeight) || candidate.y <= float(_minimumHeight)) return;
    const ZoomBand band = Band();
    if (band.Outside(candidate)) candidate = band.ShortenInside(position, candidate);
    zoom->SetPosition(candidate);
}

void CameraController::RotateMovement(float leftPos, float rightPos) {
    // Positions 40 and 10 differ by 30, giving a turn of 2 degrees, negative because the left
    // value is larger. Equal values give no turn.
    const float degrees = std::fabs(leftPos - rightPos) / kRotateDivisor;
    GetTransform().Rotate(Vectors::Up, leftPos > rightPos ? -degrees : degrees);
}

}  // namespace game

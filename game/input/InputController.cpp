/*
 * Turns each frame's input into camera rotation targets, zoom calls, painting and fire requests.
 * Outside shoot mode, Update reads the pointer and then runs the press's start, hold and release
 * handlers in that order, followed by the mouse-only camera controls. Ray casts leave their result
 * in _hit and _target, which RequestFire sends on, so a successful cast has to come before each
 * request. Orbits add to _rotX and _rotY, and ApplyRotation turns those into the targets the
 * camera rig eases to.
 */
#include "game/input/InputController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameController.h"
#include "game/input/CameraController.h"
#include "game/input/FighterShootTarget.h"
#include "game/input/PaintBrushTarget.h"
#include "game/input/ScreenPanelTarget.h"
#include "game/input/WeaponFireTarget.h"

namespace game {

using namespace engine;

namespace {
// A drag turns the camera by the pointer axis times the camera's distance over this.
constexpr float kDistanceDivisor = 7.0f;
// Most degrees a drag turns the camera in one frame, on each axis.
constexpr float kMaxTurnPerFrame = 11.0f;

bool BrushSelected() {
    const PaintBrushTarget* brush = PaintBrushTarget::Instance;
    return brush && brush->BrushSelected();
}

bool WeaponFiring() {
    const WeaponFireTarget* weapon = WeaponFireTarget::Instance;
    return weapon && weapon->SelectedFiring();
}

// WeaponFiring is false when no weapon target is registered, which is what makes the Instance
// dereference valid here.
void StopWeaponIfFiring() {
    if (WeaponFiring()) WeaponFireTarget::Instance->StopFiring();
}

bool IsShootMode() {
    const GameController* game = GameController::Control;
    return game && game->_gameType == GameController::GameType::Shoot;
}
}  // namespace

// The count is static and outlives the component, so a leftover from an earlier controller would
// keep blocking presses.
void InputController::Awake() { _openUIs = 0; }

void InputController::Start() {
    // Creation handlers have all run by now, so the rig and the camera exist.
    if (!_cameraController) _cameraController = CameraController::Instance.Get();
    // The camera starts at this controller's yaw and pitch rather than swinging there on the
    // first drag.
    ApplyRotation();
}

Camera* InputController::MainCamera() {
    if (!_camera) _camera = Camera::Main();
    return _camera.Get();
}

void InputController::Update() {
    if (_firstFrame) {
        _firstFrame = false;
        return;
    }
    if (Input::GetKeyDown(KeyCode::Space)) HoldFire(true);
    if (Input::GetKeyUp(KeyCode::Space)) HoldFire(false);

    // The space key is handled above this branch because it works in both modes; the return keeps
    // pointer presses and orbiting out of shoot mode.
    if (IsShootMode()) {
        const WeaponFireTarget* weapon = WeaponFireTarget::Instance;
        if (_holdFire && weapon && weapon->HasSelectedWeapon()) CentreFire();
        return;
    }
    _zoomedThisFrame = false;
    _pointer.Read(Input::Current());
    // One click can go down and up within a frame and then runs all three handlers, so the start
    // position must be stored before the hold and release code measures the drag from it.
    if (_pointer.WentDown()) FirstPress();
    if (_pointer.Held()) PressHold();
    if (_pointer.WentUp()) PressRelease(_pointer.Cancelled());
    MouseCamera();
}

void InputController::FirstPress() {
    _firstPressPos = _pointer.Position();
    _followTargetDrag = true;
    // The engine's interface answers for every control's pointer-enter notice: a press that
    // starts on it belongs to the interface until released.
    if (IsPointerOverUI()) _overUI = true;
}

void InputController::PressHold() {
    if (_overUI || _openUIs > 0) return;
    const bool twoTouches = Input::TouchCount() == 2;
    if (twoTouches) {
        _followTargetDrag = false;
        if (CameraController* camera = _cameraController.Get()) {
            camera->CameraZoom();
            _zoomedThisFrame = true;
        }
        Twist();
    }

    const bool brushSelected = BrushSelected();
    const GameController* game = GameController::Control;
    // Without a game controller the mask is 0.
    const uint32_t mask = brushSelected ? _planetEditMask : (game ? game->_selectableMask : 0u);
    const bool hit = GetRaycastHitPos(mask);
    const bool overUI = IsPointerOverUI();

    // Sliding off the body or onto the interface stops the weapon but leaves _usingWeapon set, so
    // the same press can resume firing and does not turn into an orbit.
    if (WeaponFiring() && (overUI || !hit)) WeaponFireTarget::Instance->StopFiring();

    if (hit && !overUI && brushSelected) {
        PaintBrushTarget::Instance->PaintArea(_hit.point);
        return;
    }

    const WeaponFireTarget* weapon = WeaponFireTarget::Instance;
    // Once a press has latched as a drag it cannot start a held weapon, even if it later crosses
    // the planet.
    if (hit && weapon && weapon->SelectedHoldsToFire() && !_startDrag) {
        if (twoTouches) {
            StopWeaponIfFiring();
            return;
        }
        if (!overUI) {
            _usingWeapon = true;
            RequestFire(true);
            return;
        }
    }

    // IsDragging is called first on purpose of its side effect: it latches _startDrag even when a
    // second finger has cleared _followTargetDrag, so a pinch that moved far enough does not end
    // as a tap.
    if (IsDragging() && _followTargetDrag) BodyRotate(Vector2(0.0f), false);
}

void InputController::PressRelease(bool cancelled) {
    // A cancelled touch is lost rather than lifted, and a press the interface owns (one that
    // began over it or while a window was open) never fires, even with an aim left from an
    // earlier press.
    const bool interfaceOwned = _overUI || _openUIs > 0;
    const GameController* game = GameController::Control;
    // The ray comes last because it overwrites _hit and _target. It is cast afresh with the body
    // mask, while _mouseOverObject still holds what the last hold ray found.
    if (!cancelled && !interfaceOwned && !IsDragging() && _mouseOverObject.IsAlive() && !IsPointerOverUI() &&
        !BrushSelected() && game && GetRaycastHitPos(game->_bodyMask)) {
        RequestFire(false);
    }
    StopWeaponIfFiring();
    _usingWeapon = false;
    _startDrag = false;
    _followTargetDrag = false;
    _overUI = false;
}

void InputController::MouseCamera() {
    if (_openUIs > 0) {
        _rightDrag = false;
        return;
    }
    // With no press active the pointer still tracks the mouse, which gives the right-button drag
    // its motion.
    if (Input::TouchCount() == 0) {
        if (Input::GetMouseButtonDown(1)) _rightDrag = !IsPointerOverUI();
        if (!Input::GetMouseButton(1)) _rightDrag = false;
        if (_rightDrag) BodyRotate(Vector2(0.0f), false);
    }
    // CameraZoom already includes the wheel, so a second call in the same frame would apply the
    // scroll twice.
    if (!_zoomedThisFrame && Input::MouseScrollDelta().y != 0.0f && !IsPointerOverUI()) {
        if (CameraController* camera = _cameraController.Get()) camera->WheelZoom();
    }
}

// Compares the line between the fingers before and after this frame's movement. If it pointed
// along (100, 0) and now points along (100, 100), the yaw grows by 45 degrees. Lines shorter than
// one pixel are skipped because their angle means little.
void InputController::Twist() {
    const Touch& a = Input::GetTouch(0);
    const Touch& b = Input::GetTouch(1);
    const Vector2 before = (b.position - b.deltaPosition) - (a.position - a.deltaPosition);
    const Vector2 now = b.position - a.position;
    if (SqrMagnitude(before) < 1.0f || SqrMagnitude(now) < 1.0f) return;
    const float turned =
        Mathf::DeltaAngle(std::atan2(before.y, before.x) * kRad2Deg, std::atan2(now.y, now.x) * kRad2Deg);
    if (turned != 0.0f) BodyRotate(Vector2(turned, 0.0f), true);
}

void InputController::CentreFire() {
    const Camera* camera = MainCamera();
    if (!camera) return;
    const GameController* game = GameController::Control;
    const Vector2 centre(float(camera->PixelWidth() / 2), float(camera->PixelHeight() / 2));
    if (game && Cast(centre, kCentreRayLength, game->_selectableMask)) {
        _target = &_hit.collider->GetGameObject();
        // Only the point is needed from here on, and the collider pointer must not outlive this
        // call.
        _hit.collider = nullptr;
        RequestFire(true);
    } else if (WeaponFiring()) {
        _target.Reset();
        WeaponFireTarget::Instance->StopFiring();
    }
}

void InputController::RequestFire(bool held) {
    WeaponFireTarget* weapon = WeaponFireTarget::Instance;
    if (!weapon || ScreenPanelTarget::BlocksFire()) return;
    weapon->SpawnWeapon({_hit.point, _target, held});
}

// A miss leaves the previous _hit untouched, so callers must check the result before using it.
bool InputController::Cast(const Vector2& screenPoint, float length, uint32_t mask) {
    const Camera* camera = MainCamera();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const std::optional<Hit> hit = Physics::Raycast(ray.origin, ray.direction, length, mask, false);
    if (!hit) return false;
    _hit = *hit;
    return true;
}

bool InputController::GetRaycastHitPos(uint32_t mask) {
    if (!Cast(_pointer.Position(), kRayLength, mask)) {
        // Only _mouseOverObject is cleared on a miss; _target keeps the earlier object.
        _mouseOverObject.Reset();
        return false;
    }
    GameObject* object = &_hit.collider->GetGameObject();
    _hit.collider = nullptr;
    _target = object;
    _mouseOverObject = object;
    return true;
}

// Measures the straight distance from the press start, not the path length; at the default limit
// exactly 20 pixels is still a tap. A press that has fired a held weapon never becomes a drag.
bool InputController::IsDragging() {
    if (_startDrag) return true;
    if (_usingWeapon) return false;
    if (Distance(_pointer.Position(), _firstPressPos) > _dragDist) _startDrag = true;
    return _startDrag;
}

// Drag example: 54 pixels on a 1080-pixel-high screen give 54 * 36 / 1080 = 1.8 axis units; at
// distance 35 that is 1.8 * 35 / 7 = 9 degrees, while at distance 70 the 18 degrees are cut to 11.
// Distance is taken from the world origin. Joystick moves skip the scaling and the cap, and their
// y counts the other way.
void InputController::BodyRotate(Vector2 move, bool game) {
    if (game) {
        _rotX += move.x;
        _rotY -= move.y;
    } else {
        const Camera* camera = MainCamera();
        if (!camera) return;
        const float distance = Magnitude(camera->GetTransform().Position());
        const Vector2 axis =
            _pointer.Motion() * (kAxisPerScreenHeight / float(std::max(camera->PixelHeight(), 1)));
        _rotX += Mathf::Clamp(axis.x * distance / kDistanceDivisor, -kMaxTurnPerFrame, kMaxTurnPerFrame);
        _rotY += Mathf::Clamp(axis.y * distance / kDistanceDivisor, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    }
    ApplyRotation();
}

void InputController::ApplyRotation() {
    // Clamping the stored pitch itself keeps pushes past a limit from piling up, so reversing the
    // drag takes effect at once.
    _rotY = Mathf::Clamp(_rotY, kMinimumPitch, kMaximumPitch);
    CameraController* camera = _cameraController.Get();
    if (!camera) return;
    camera->_camRot = AngleAxis(-_rotY, Vectors::Right);
    camera->_controlRot = AngleAxis(_rotX, Vectors::Up);
}

void InputController::HoldFire(bool state) {
    _holdFire = state;
    if (FighterShootTarget* fighter = FighterShootTarget::Instance) {
        fighter->SetShooting(state);
    } else {
        // Without a fighter, both press and release switch off a weapon that is firing; in shoot
        // mode CentreFire starts it again while _holdFire is set.
        StopWeaponIfFiring();
    }
}

bool InputController::IsPointerOverUI() {
    const UISystem* ui = UISystem::Instance();
    if (!ui) return false;
    if (ui->IsPointerOverUI(UISystem::kMousePointerId)) return true;
    // The interface tracks touches by finger id, so the mouse query above does not cover them.
    return Input::TouchCount() > 0 && ui->IsPointerOverUI(Input::GetTouch(0).fingerId);
}

}  // namespace game

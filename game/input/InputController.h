#pragma once

// Planet-mode input: turns the primary pointer (the first finger, or the left mouse button) into
// camera orbits, pinch and wheel zoom, creator painting and fire requests. A tap on the planet
// fires the selected weapon on release; a hold-to-fire weapon fires every frame while held on the
// planet; a press that moves more than _dragDist pixels orbits the camera instead; two fingers
// pinch-zoom and twist the yaw. Presses that start over the interface, or while a window is open,
// neither fire nor orbit; while a screen panel is open nothing fires. In fighter mode (Shoot) the
// fire control shoots at the screen centre.
//
// One per planet scene, built by AddPlanetInput. Fire requests go to WeaponFireTarget::Instance,
// painting to PaintBrushTarget::Instance, the fire control to FighterShootTarget::Instance, each
// only while one is registered; ScreenPanelTarget::Instance tells whether a panel is open.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "game/input/PrimaryPointer.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CameraController;

class InputController : public engine::Component {
public:
    // Pitch the camera starts at, degrees above the equator.
    static constexpr float kStartPitch = 25.0f;
    static constexpr float kMinimumPitch = -40.0f;
    static constexpr float kMaximumPitch = 130.0f;
    // Pointer-motion axis units for a movement the height of the screen, so that a drag turns
    // the camera alike on every screen size.
    static constexpr float kAxisPerScreenHeight = 36.0f;
    // Length of the pointer ray, and of the fighter's centre-of-screen ray.
    static constexpr float kRayLength = 2000.0f;
    static constexpr float kCentreRayLength = 1000.0f;

    // Windows open now: each window adds one when it opens and takes one away when it closes.
    // Zeroed when an input controller is created.
    static inline int _openUIs = 0;
    // The pointer is over a control that reported it (OverUIElement), or the current press
    // started over the interface. Cleared on every release.
    static inline bool _overUI = false;

    // ---- Scene data ----------------------------------------------------------------------------
    // Ray mask while the planet creator has a brush selected.
    uint32_t _planetEditMask = 0;
    // Pixels a press may move from where it began and still be a tap.
    float _dragDist = 20.0f;

    // ---- State ---------------------------------------------------------------------------------
    // The object hit by the last input ray: the target of the fire requests made from it (what
    // beams and tentacles are hitting).
    engine::Ref<engine::GameObject> _target;
    // What the last hold ray hit; empty after a miss.
    engine::Ref<engine::GameObject> _mouseOverObject;
    // The last hit. Its collider pointer is dropped after the call that made it.
    engine::Hit _hit;
    engine::Ref<CameraController> _cameraController;
    engine::Ref<engine::Camera> _camera;
    // Where the current press began, screen pixels.
    engine::Vector2 _firstPressPos{0.0f};
    // The fire control (or the space key) is held.
    bool _holdFire = false;
    // The current press has become a drag; latched until release.
    bool _startDrag = false;
    // A one-finger drag may orbit the camera (cleared by a second finger).
    bool _followTargetDrag = false;
    // A hold-to-fire weapon fired during this press.
    bool _usingWeapon = false;
    bool _firstFrame = true;
    // Camera yaw and pitch, degrees.
    float _rotX = 0.0f;
    float _rotY = kStartPitch;

    // A control's pointer-enter (true) or pointer-exit (false) notice.
    void OverUIElement(bool isOver) { _overUI = isOver; }
    // The on-screen fire control and the space key, on press (true) and release (false).
    void HoldFire(bool state);
    // Orbits the camera: from a drag (game false) by the pointer's motion scaled with the camera's
    // distance, at most 11 degrees a frame on each axis; from the fighter's joystick (game true)
    // by move in degrees. Pitch stays within [-40, 130].
    void BodyRotate(engine::Vector2 move, bool game);
    // The mouse, or the first touch, is over the interface.
    static bool IsPointerOverUI();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FirstPress();
    void PressHold();
    void PressRelease(bool cancelled);
    // Orbits from a right-button drag and zooms from the wheel outside of two-finger presses.
    void MouseCamera();
    void CentreFire();
    // Requests fire at the last hit and _target, unless a screen panel is open. held: the press
    // goes on after this request.
    void RequestFire(bool held);
    // Casts the pointer ray against mask; on a hit stores it, _target and _mouseOverObject.
    bool GetRaycastHitPos(uint32_t mask);
    // Casts from the camera through screenPoint (pixels), ignoring triggers; a hit goes to _hit.
    bool Cast(const engine::Vector2& screenPoint, float length, uint32_t mask);
    bool IsDragging();
    // Two fingers turning about each other turn the yaw by the same angle.
    void Twist();
    // Writes the camera controller's targets from _rotX and _rotY.
    void ApplyRotation();
    engine::Camera* MainCamera();

    PrimaryPointer _pointer;
    // A right-button drag that began off the interface orbits the camera until released.
    bool _rightDrag = false;
    // This frame's press already ran the wheel zoom (inside CameraZoom).
    bool _zoomedThisFrame = false;
};

}  // namespace game

#pragma once

// The planet-mode orbit camera rig. This component sits on the rig root, which turns about the
// vertical axis (yaw); under it a pitch pivot (_rotateTarget) carries the zoom point
// (_zoomTarget, whose forward axis looks at the planet) and the main camera. Every frame the
// root eases to the world origin and to _controlRot, the pivot to _camRot, and the camera to the
// zoom point; then the zoom point is brought back into the distance band by at most one unit.
// Input writes the two targets and asks for pinch and wheel zoom. All easing runs on the
// unscaled frame time, so slow motion and speed-up leave the camera's pace alone. While the
// fighter owns the camera (_cameraType Fighter) nothing here moves.
//
// One per planet scene, built by AddPlanetCameraRig; Instance is set at creation.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/input/ZoomBand.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraController : public engine::Component {
public:
    enum class CameraType : int32_t { Default = 0, Fighter = 1 };

    // Pointer-axis units per wheel step: one step of the wheel is 0.1 on the scroll axis.
    static constexpr float kWheelAxisPerStep = 0.1f;
    // Pinch pixels per unit of zoom-point travel.
    static constexpr float kPinchPixelsPerUnit = 15.0f;

    // Multiplier of the zoom band: 1 for every planet (reset when a planet is set), the gas
    // giant's own scale while it is shown.
    static inline float ZoomValue = 1.0f;
    static inline engine::SingleInstance<CameraController> Instance;

    // ---- Scene data ----------------------------------------------------------------------------
    // World heights (y) the wheel zoom may not reach or pass.
    int _minimumHeight = 2;
    int _maximumHeight = 108;
    engine::Ref<engine::Transform> _zoomTarget;
    engine::Ref<engine::Transform> _rotateTarget;
    // The current distance band of the zoom point; the scene may override the initial values.
    float _zoomMax = 25.0f;
    float _zoomMin = 17.0f;
    // The main camera the rig moves; when the scene leaves it empty, the main camera of the moment.
    engine::Ref<engine::Camera> _camera;

    // ---- State ---------------------------------------------------------------------------------
    float _defaultZoomMax = 25.0f;
    float _defaultZoomMin = 17.0f;
    CameraType _cameraType = CameraType::Default;
    // Desired local rotation of the pitch pivot and desired world rotation of the rig root.
    engine::Quaternion _camRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion _controlRot{1.0f, 0.0f, 0.0f, 0.0f};
    // Rotation easing rate per second: 5, or 15 in fighter mode.
    int _multiplyLerp = 5;

    // Recomputes _multiplyLerp from the game controller's mode. Runs at creation; the game
    // controller calls it again when the mode changes.
    void SetGameTypeSpeed();
    // Pinch zoom (exactly two touches) and then wheel zoom, for a press held with two touches.
    void CameraZoom();
    // The pinch half of CameraZoom: closing the fingers moves the zoom point away.
    void PinchZoom();
    // The wheel half of CameraZoom: input also calls it alone whenever the wheel turns.
    void WheelZoom();
    // Moves the zoom point along its forward axis by zoomAmt times its height, within the height
    // limits and shortened to stay in the band.
    void ZoomMovement(float zoomAmt);
    // Turns the rig root about its up axis by |leftPos - rightPos| / 15 degrees, negative when
    // leftPos > rightPos.
    void RotateMovement(float leftPos, float rightPos);

    // The current band (_zoomMin to _zoomMax).
    ZoomBand Band() const { return {_zoomMin, _zoomMax}; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The camera's transform, or null while there is no camera.
    engine::Transform* CameraTransform() const;
};

}  // namespace game

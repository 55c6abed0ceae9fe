#pragma once

// Builders of the planet scene's camera rig and input, called while the scene is built.

namespace engine {
class Scene;
}

namespace game {

// The orbit rig: root (CameraController, yaw) -> heading (a fixed half turn, so that yaw 0 looks
// at the planet from -z, the side its star lights) -> pitch pivot -> zoom point, with the main
// camera under the pivot beside the zoom point. The scene's camera tagged "MainCamera", if the
// scene already has one, is taken over and re-parented into the rig; otherwise the rig makes it.
void AddPlanetCameraRig(engine::Scene& scene);
// The planet-mode input controller. Works with the rig built by AddPlanetCameraRig.
void AddPlanetInput(engine::Scene& scene);

}  // namespace game

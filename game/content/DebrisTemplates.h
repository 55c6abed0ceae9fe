#pragma once

// The debris templates voxel terrain turns into: rigid rocks about a unit across on the debris
// layer (22), with a convex collider, swept collision for fast throws, their own glowing material
// (DebrisPiece) and the planet's pull (DebrisGravity). One per look, for the world generator's
// _debris, _machineDebris and _ghostDebris. The templates live for the whole program.

namespace engine {
class Prefab;
}

namespace game {

class DebrisTemplates {
public:
    static constexpr float kMass = 1.0f;  // kg; a blast's 500 N for one 0.02 s step throws it at 10 m/s
    // The blast of a rock landing on the terrain: strength, and radius (it carves half of it).
    static constexpr float kLandingIntensity = 1.0f;
    static constexpr float kLandingRange = 2.5f;

    // Rock of the ordinary planets.
    static const engine::Prefab& Rock();
    // Metal scrap of the shielded machine world.
    static const engine::Prefab& Machine();
    // Violet shards of the crustless ghost world.
    static const engine::Prefab& Ghost();
};

}  // namespace game

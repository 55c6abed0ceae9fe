#pragma once

// A piece of debris as the voxel terrain that throws it sees it: a component of the object made
// from the world's debris template, given the temperature of the ground it came from, a scale
// and a push on its body. DebrisPiece is the one kind there is.

namespace engine {
class Rigidbody;
}

namespace game {

class TerrainDebris {
public:
    // Sets the piece's glow temperature.
    virtual void SetTemperature(float temp) = 0;
    // Sets a uniform scale.
    virtual void ChangeScale(float scale) = 0;
    // The body the thrower pushes; null when the piece has none.
    virtual engine::Rigidbody* Body() const = 0;

protected:
    ~TerrainDebris() = default;
};

}  // namespace game

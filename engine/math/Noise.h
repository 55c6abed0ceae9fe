#pragma once

// Gradient (Perlin) noise for terrain and effects. Deterministic: the same input gives the same
// value on every platform and run; there is no state and no seed (offset the input instead).

namespace engine::Noise {

// 2D gradient noise in [0, 1]: exactly 0.5 at every integer lattice point, smooth (C2) between,
// repeating every 256 units on each axis.
float Perlin(float x, float y);

// 3D gradient noise in [0, 1] with the same properties, for sampling inside volumes.
float Perlin(float x, float y, float z);

}  // namespace engine::Noise

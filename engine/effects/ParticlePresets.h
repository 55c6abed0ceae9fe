#pragma once

// Ready-made looks for the game's effects. Each Configure function replaces a system's settings
// (and sets its material and stop action) for an effect of about `scale` metres across; game code
// may adjust the settings afterwards. Colours above 1 are meant to bloom. One-shot presets are not
// looping and destroy their object when done; the looping ones (beam sparkle) keep running until
// stopped.

#include <memory>

#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Material;
class ParticleSystem;

namespace ParticlePresets {

// The engine's particle material blended by alpha instead of added, for smoke and dust (shared,
// made on first use, lives for the run).
const std::shared_ptr<Material>& AlphaBlendedMaterial();

// White-hot puffs that swell and cool through orange to dark red.
void Fireball(ParticleSystem& system, float scale = 1.0f);
// Fast glowing sparks thrown outwards that fall, bounce off colliders and fade.
void ExplosionSparks(ParticleSystem& system, float scale = 1.0f);
// Dark billows that rise slowly, grow and thin out.
void Smoke(ParticleSystem& system, float scale = 1.0f);
// A short spray of sparks along the emitter's forward axis (turn it to the surface normal).
void ImpactSparks(ParticleSystem& system, float scale = 1.0f);
// A soft ring of dust kicked up along the emitter's forward axis.
void DustPuff(ParticleSystem& system, float scale = 1.0f);
// A looping glitter around the emitter, in world space, for a beam's contact point or length.
void BeamSparkle(ParticleSystem& system, float scale = 1.0f);

// A complete explosion at position: smoke on a new root object that destroys itself when the
// smoke has cleared, with the fireball and the sparks on its children. Returns the root.
GameObject* SpawnExplosion(const Vector3& position, float radius);

}  // namespace ParticlePresets

}  // namespace engine

#pragma once

// An area blast as a plain value, and the one way blasts are dealt. The physics scene finds what
// lies inside a blast's radius on the game controller's body mask; every object there that carries
// a BlastTarget component takes the blast through the collider that was found. Targets that no
// collider stands for join every blast instead (the planet shell, which measures its own damage).
// Balls caught by a blast are found the same way on the ball mask, within the ball radius.
//
// Who takes what today: the voxel chunks (through their trigger boxes), debris (through their
// bodies), the shell (every blast) and the weapons that are balls (through the ball layer).
// Shields, their power sources and the gas giant take blasts the same way once they exist.
//
// Main thread only. A blast may be set off while another is being dealt (a ball's chain
// reaction): each nesting depth has a collider buffer of its own, kMaxBlastColliders long, and a
// blast nested deeper than kMaxBlastDepth is refused with a logged error.

#include <cstdint>
#include <span>

#include "engine/math/Vector.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// Most colliders one query of a blast looks at; the rest of a crowded blast is ignored.
inline constexpr int kMaxBlastColliders = 256;
// Blasts nested inside blasts deeper than this are refused.
inline constexpr int kMaxBlastDepth = 4;

enum class BlastKind : uint8_t {
    // Carves with half the radius and damages the planet shell out to the radius and a fifth.
    Ordinary,
    // Carves with the whole radius and sends a shockwave over the shell.
    Shockwave,
};

struct Blast {
    engine::Vector3 centre{0.0f};  // world position
    float radius = 0.0f;           // world units
    // Strength: what the shell and its shockwave take, and how hard debris is pushed.
    float intensity = 0.0f;
    // Strength factor of terrain removal and of the heat debris takes; negative freezes.
    float amplitude = 1.0f;
    BlastKind kind = BlastKind::Ordinary;
    bool spawnDebris = true;   // removed terrain throws debris
    bool paintImpacts = true;  // removed terrain keeps an impact glow
    bool held = false;         // a tick of a weapon held down
    // What set the blast off struck a shield: only the balls take it.
    bool hitShield = false;
    // A shield anywhere inside the radius absorbs the whole blast.
    bool checkShield = false;
    // Balls within this distance of the centre take ballDamage each.
    float ballRadius = 0.0f;
    float ballDamage = 0.0f;
    // The object that set the blast off (for this call only); it is never hit as a ball.
    const engine::GameObject* source = nullptr;

    // Radius terrain is carved with.
    float BrushSize() const { return kind == BlastKind::Shockwave ? radius : 0.5f * radius; }
};

// A component that can take blasts (implemented next to the rest of its kind's behaviour).
class BlastTarget {
public:
    // The blast reaching this target through `through`, one of the target's own colliders, or
    // through no collider (null) for a target that joined every blast. True when it changed
    // terrain.
    virtual bool TakeBlast(const Blast& blast, const engine::Collider* through) = 0;

protected:
    ~BlastTarget() = default;
};

// Adds target to the targets every blast reaches wherever it lands, after those inside its
// radius, in the order they joined; a target leaves before it is destroyed (joining while
// enabled, leaving when disabled does that).
void JoinEveryBlast(BlastTarget& target);
void LeaveEveryBlast(BlastTarget& target);

enum class BlastResult : uint8_t {
    // A shield inside the radius absorbed it, or blasts were nested too deep: nothing took it.
    Stopped,
    Unchanged,
    // Some target changed terrain.
    Changed,
};

// The targets inside the blast's radius, in collider order. With _checkShield, a shield collider
// among them stops the blast before any target takes it. Without a game controller the body mask
// is empty and nothing is found.
BlastResult BlastColliders(const Blast& blast);
// The same with the caller's own collider buffer, whose length caps what is looked at, and outside
// the nesting depths (for a beam's tick, which no blast sets off).
BlastResult BlastColliders(const Blast& blast, std::span<engine::Collider*> buffer);
// The targets that joined every blast.
void BlastEverywhere(const Blast& blast);
// The balls within _ballRadius of the centre, except _source and objects on their way out.
void DetonateBalls(const Blast& blast);
// The whole blast: unless _hitShield, BlastColliders and, unless that stopped it,
// BlastEverywhere; then, unless it was stopped, DetonateBalls. True when any terrain changed.
bool DealBlast(const Blast& blast);

}  // namespace game

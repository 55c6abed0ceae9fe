#include "game/core/Blast.h"

#include <array>
#include <span>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/GameController.h"

namespace game {

using namespace engine;

namespace {

// One collider buffer per nesting depth, so that a blast set off while another walks its list
// (a ball's chain reaction) leaves that list alone.
std::array<std::array<Collider*, kMaxBlastColliders>, kMaxBlastDepth> s_colliders{};
int s_depth = 0;

// The colliders of mask within radius of centre, triggers included, in the buffer of the next
// nesting depth, which it holds for its lifetime. Refused, with refusal logged, when every depth
// is taken.
class NestedQuery {
public:
    NestedQuery(const Vector3& centre, float radius, uint32_t mask, std::string_view refusal) {
        if (s_depth >= kMaxBlastDepth) {
            Log::Error(refusal);
            return;
        }
        std::span<Collider*> buffer(s_colliders[static_cast<size_t>(s_depth)]);
        ++s_depth;
        _held = true;
        _found = buffer.first(Physics::OverlapSphere(centre, radius, buffer, mask, true));
    }
    ~NestedQuery() {
        if (_held) --s_depth;
    }
    NestedQuery(const NestedQuery&) = delete;
    NestedQuery& operator=(const NestedQuery&) = delete;

    bool Refused() const { return !_held; }
    std::span<Collider* const> Found() const { return _found; }

private:
    std::span<Collider*> _found;
    bool _held = false;
};

// The scene's masks; without a game controller a blast finds nothing.
uint32_t BodyMask() { return GameController::Control ? GameController::Control->_bodyMask : 0u; }
uint32_t BallMask() { return GameController::Control ? GameController::Control->_ballMask : 0u; }

BlastResult TakeInTurn(const Blast& blast, std::span<Collider* const> found) {
    if (blast.checkShield) {
        // The shields' ShieldImpact(centre, radius) shows the absorbed blast once shields exist.
        for (const Collider* collider : found)
            if (collider->Layer() == GameController::kShieldLayer) return BlastResult::Stopped;
    }
    bool changed = false;
    for (Collider* collider : found) {
        if (BlastTarget* target = collider->GetComponent<BlastTarget>())
            changed |= target->TakeBlast(blast, collider);
    }
    return changed ? BlastResult::Changed : BlastResult::Unchanged;
}

Event<const Blast&>& EveryBlast() {
    static Event<const Blast&> targets;
    return targets;
}

}  // namespace

void JoinEveryBlast(BlastTarget& target) {
    EveryBlast().Subscribe(&target, [&target](const Blast& blast) { target.TakeBlast(blast, nullptr); });
}

void LeaveEveryBlast(BlastTarget& target) { EveryBlast().Unsubscribe(&target); }

BlastResult BlastColliders(const Blast& blast) {
    const NestedQuery query(blast.centre, blast.radius, BodyMask(), "blasts nested too deep; blast ignored");
    return query.Refused() ? BlastResult::Stopped : TakeInTurn(blast, query.Found());
}

BlastResult BlastColliders(const Blast& blast, std::span<Collider*> buffer) {
    const size_t count = Physics::OverlapSphere(blast.centre, blast.radius, buffer, BodyMask(), true);
    return TakeInTurn(blast, buffer.first(count));
}

void BlastEverywhere(const Blast& blast) { EveryBlast().Invoke(blast); }

void DetonateBalls(const Blast& blast) {
    const uint32_t mask = BallMask();
    if (mask == 0u) return;
    const NestedQuery query(blast.centre, blast.ballRadius, mask,
                            "blasts nested too deep; ball damage ignored");
    for (Collider* collider : query.Found()) {
        GameObject& ball = collider->GetGameObject();
        if (&ball == blast.source) continue;
        // A ball destroyed by an earlier ball's chain reaction in this loop is skipped.
        if (ball.IsDestroying()) continue;
        if (BlastTarget* target = ball.GetComponent<BlastTarget>()) target->TakeBlast(blast, collider);
    }
}

bool DealBlast(const Blast& blast) {
    if (blast.hitShield) {
        DetonateBalls(blast);
        return false;
    }
    const BlastResult result = BlastColliders(blast);
    if (result == BlastResult::Stopped) return false;
    BlastEverywhere(blast);
    DetonateBalls(blast);
    return result == BlastResult::Changed;
}

}  // namespace game

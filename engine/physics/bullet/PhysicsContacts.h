#pragma once

// Private to engine/physics: turns each step's touching pairs (solid contacts from Bullet's
// manifolds, trigger overlaps tested here) into Enter / Stay / Exit events.

#include <unordered_map>
#include <vector>

#include "engine/physics/bullet/PhysicsQueries.h"

namespace engine {

class PhysicsContacts {
public:
    PhysicsContacts(PhysicsState& state, const PhysicsQueries& queries);

    // Call once after each step: gathers the pairs touching now and diffs them with the last step's.
    void Update();
    const std::vector<ContactEvent>& Events() const { return _events; }

private:
    struct Pair {
        uint64_t keyA = 0;  // slot << 32 | generation
        uint64_t keyB = 0;
        bool trigger = false;
        float depth = 0.0f;
        ContactEvent event;
    };
    // Last overlap result of a static trigger with a collider of a static body.
    struct StaticOverlap {
        uint32_t generationA = 0, versionA = 0, generationB = 0, versionB = 0;
        bool hit = false;
        ContactSample sample;
    };

    void GatherSolidPairs();
    void GatherTriggerPairs();
    void AddPair(uint32_t slotA, uint32_t slotB, bool trigger, const ContactSample& sample);
    uint32_t ResolveSlot(int taggedSlot, const btCollisionObject& object) const;
    btVector3 MaterialVelocity(const BodyRecord& body, const btVector3& point) const;
    bool TestTrigger(uint32_t triggerSlot, uint32_t otherSlot, const btCollisionObject& otherOwner,
                     ContactSample& sample);

    PhysicsState& _state;
    const PhysicsQueries& _queries;
    std::vector<Pair> _previous;
    std::vector<Pair> _current;
    std::vector<ContactEvent> _events;
    std::vector<const btCollisionObject*> _candidates;
    std::unordered_map<uint64_t, StaticOverlap> _staticOverlaps;
};

}  // namespace engine

/*
 * Drives a missile-blast pooler through simulated frames and checks when it adds clones, when it
 * takes an old one again and when it lets them go. Spawns in the same frame each need their own
 * clone, while a spawn in a later frame can start again from clone 0.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/effects/ParticleSystem.h"
#include "game/core/ParticlePooler.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;

namespace {

TEST(ParticlePoolerTest, ReusesClonesWithinAFrameAndDropsThemAfterTenSeconds) {
    static const Prefab blast("Blast", [](GameObject& root) { root.AddComponent<ParticleSystem>(); });
    GameHarness game("Planet");
    auto* pooler = GameObject::Create("Pooler")->AddComponent<ParticlePooler>();
    pooler->missileBlast = blast.CreateTemplate();
    for (int i = 0; i < 3; ++i) pooler->SpawnParticles({float(i), 0, 0}, Quaternions::Identity, 2.0f);
    EXPECT_EQ(pooler->missileBlastsCount, 3) << "three blasts in one frame, three clones";
    game.Frames(1);
    Ref<ParticleSystem> first = pooler->missileBlasts[0];
    for (int frame = 0; frame < 5; ++frame) {
        pooler->SpawnParticles({0, 5, 0}, Quaternions::Identity, 1.0f);
        game.Frames(1);
    }
    EXPECT_EQ(pooler->missileBlastsCount, 3) << "one blast a frame reuses clone 0";
    EXPECT_EQ(pooler->missileBlasts[0], first);
    // Clone 0 was first spawned at y = 0 with scale 2, so 1 and 5 can only come from the later
    // spawns: reuse rewrites both pose and scale.
    EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, 1.0f);
    EXPECT_NEAR(first->GetTransform().Position().y, 5.0f, 1e-5f);
    game.Frames(60 * 10 + 2);
    EXPECT_EQ(pooler->missileBlastsCount, 0);
    EXPECT_TRUE(pooler->missileBlasts.empty());
    EXPECT_FALSE(first) << "the clones are destroyed";
}

}  // namespace

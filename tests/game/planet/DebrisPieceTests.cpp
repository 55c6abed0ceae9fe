// Debris pieces: wear by hard knocks (10 m/s costs nothing, 10.1 costs a point), landing always
// blasting the terrain and removing the piece, the freeze ray cooling ordinary pieces only,
// cooling stopping at 0.1, the template scale range, and destruction happening once.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/GlobalShaderProperties.h"
#include "game/content/DebrisTemplates.h"
#include "game/core/GameController.h"
#include "game/planet/DebrisPiece.h"
#include "game/planet/PlanetController.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;

namespace {

// The running planet controller's statistics.
game::PlanetState& Stats() { return PlanetController::Instance->State(); }

// Counts the impact effects made from it.
class EffectCounter : public Component {
public:
    // Shared by all instances and never lowered, so a test sets it to 0 before it counts.
    static inline int made = 0;
    void Awake() override { ++made; }
};

const Prefab& Effect() {
    static const Prefab prefab("Effect", [](GameObject& root) { root.AddComponent<EffectCounter>(); });
    return prefab;
}

class DebrisPieceTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Frames(2);
        // The time scale is global, so it is set before the test and again in TearDown to keep a
        // changed value from reaching another test.
        Time::SetTimeScale(1.0f);
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // A rock far above the planet, out of reach of everything.
    DebrisPiece* Piece(const Vector3& at = {0.0f, 60.0f, 0.0f}) {
        GameObject* object = Instantiate(DebrisTemplates::Rock(), at);
        auto* piece = object->GetComponent<DebrisPiece>();
        // Without gravity the piece stays where it was put, and a velocity seen later comes from
        // the force under test.
        piece->_rb->SetUseGravity(false);
        return piece;
    }
    // Builds a contact by hand. Passing it straight to OnCollisionEnter gives an exact speed,
    // which a simulated hit could not promise.
    static Collision Knock(float speed, int layer = 0) {
        Collision c;
        c.layer = layer;
        c.relativeSpeed = speed;
        return c;
    }

    GameHarness game{"Planet"};
};

TEST_F(DebrisPieceTest, OnlyKnocksFasterThanTenWearThePiece) {
    struct Case {
        float speed;
        float hpAfter;
    };
    // The limit itself is harmless: 10.0 leaves the 5 points alone, while 10.1 takes one and
    // leaves 4.
    for (const Case& c : {Case{10.0f, 5.0f}, Case{10.1f, 4.0f}, Case{3.0f, 5.0f}}) {
        DebrisPiece* piece = Piece();
        piece->OnCollisionEnter(Knock(c.speed));
        EXPECT_EQ(piece->_hpDamage, c.hpAfter) << c.speed;
    }
    DebrisPiece* worn = Piece();
    worn->_hpDamage = 1.0f;
    // Taken before the knock, because the reference can still tell that the object is gone
    // afterwards.
    const Ref<GameObject> object(&worn->GetGameObject());
    worn->OnCollisionEnter(Knock(20.0f));
    EXPECT_TRUE(worn->destroyed);
    EXPECT_FALSE(object.IsAlive());
}

TEST_F(DebrisPieceTest, LandingAlwaysBlastsTheGroundAndRemovesThePiece) {
    // The ray runs from z = 40 towards the centre and is limited to the planet's layer, so the
    // piece is placed on the real surface, not at an assumed radius.
    const std::optional<Hit> hit =
        Physics::Raycast({0.0f, 0.0f, 40.0f}, {0.0f, 0.0f, -1.0f}, 100.0f,
                         GameController::Bit(GameController::kPlanetBodyLayer), false);
    ASSERT_TRUE(hit.has_value());
    DebrisPiece* piece = Piece(hit->point);
    piece->GetTransform().SetPosition(hit->point);
    // With 100 points and a knock of just 0.5, wear cannot remove the piece, so its removal has to
    // come from touching the planet.
    piece->_hpDamage = 100.0f;
    // Harder than the templates' own landing, so that the Earth's rock gives way.
    piece->_amplitude = 3.0f;
    piece->_damageRange = 8.0f;
    const float mass = Stats()._planetMass;
    const Ref<GameObject> object(&piece->GetGameObject());
    piece->OnCollisionEnter(Knock(0.5f, GameController::kPlanetBodyLayer));
    EXPECT_LT(Stats()._planetMass, mass);
    EXPECT_FALSE(object.IsAlive());
}

TEST_F(DebrisPieceTest, TheFreezeRayCoolsOrdinaryPiecesAndPushesStarPieces) {
    DebrisPiece* rock = Piece();
    // Starting near the floor and applying the ray 30 times tries to push the temperature past it,
    // so the final value shows the clamp.
    rock->SetTemperature(-0.9f);
    for (int i = 0; i < 30; ++i) rock->ApplyForce(rock->GetTransform().Position(), 5.0f, 10.0f, -1.0f);
    EXPECT_FLOAT_EQ(rock->Temperature(), DebrisPiece::kMinTemperature);
    EXPECT_EQ(rock->_hpDamage, 5.0f) << "frozen, not worn";
    EXPECT_EQ(rock->_rb->Velocity(), Vectors::Zero);

    DebrisPiece* star = Piece();
    star->_star = true;
    // The ray acts from one unit to the piece's right, so being pushed away means a negative x
    // velocity.
    star->ApplyForce(star->GetTransform().Position() + Vector3(1.0f, 0.0f, 0.0f), 5.0f, 10.0f, -1.0f);
    // The frame lets physics turn the force into velocity before it is read.
    game.Frames(1);
    EXPECT_LT(star->_hpDamage, 5.0f);
    EXPECT_LT(star->_rb->Velocity().x, 0.0f) << "pushed away from the ray";
}

TEST_F(DebrisPieceTest, PiecesCoolUntilATenthOfADegree) {
    // The two pieces are ten units apart, so they cannot knock each other while the frames run.
    DebrisPiece* hot = Piece({-5.0f, 60.0f, 0.0f});
    DebrisPiece* cool = Piece({5.0f, 60.0f, 0.0f});
    hot->SetTemperature(5.0f);
    cool->SetTemperature(DebrisPiece::kCoolStop);
    game.Frames(60);
    // After 60 frames the piece must lie between about 4.823 and 4.919: 5 less a sixth or an
    // eleventh, with 0.01 of slack.
    EXPECT_LT(hot->Temperature(), 5.0f - 1.0f / 11.0f + 0.01f);
    EXPECT_GT(hot->Temperature(), 5.0f - 1.0f / 6.0f - 0.01f);
    // A piece exactly at the stop does not cool, so the limit itself belongs to the resting side.
    EXPECT_FLOAT_EQ(cool->Temperature(), DebrisPiece::kCoolStop);
}

TEST_F(DebrisPieceTest, TheScaleRangeAppliesOnlyWhenNeitherEndIsOne) {
    static const Prefab kept("Kept", [](GameObject& root) {
        root.GetTransform().SetLocalScale(Vector3(2.0f));
        root.AddComponent<DebrisPiece>()->_scale = {1.0f, 3.0f};
    });
    static const Prefab ranged("Ranged", [](GameObject& root) {
        root.AddComponent<DebrisPiece>()->_scale = {0.5f, 2.0f};
    });
    // The low end is 1, so the range is ignored although the other end is 3, and the template's
    // own scale of 2 survives.
    EXPECT_EQ(Instantiate(kept)->GetTransform().LocalScale(), Vector3(2.0f));
    // The scale may differ from copy to copy, so twenty are made to give a value outside the range
    // a chance to show.
    for (int i = 0; i < 20; ++i) {
        const float s = Instantiate(ranged)->GetTransform().LocalScale().x;
        EXPECT_GE(s, 0.5f);
        EXPECT_LE(s, 2.0f);
    }
}

TEST_F(DebrisPieceTest, DestructionHappensOnceAndAStarPieceBurnsTheAtmosphere) {
    EffectCounter::made = 0;
    // The count was zeroed before this, so an effect woken while the template is built would also
    // show in the total below.
    GameObject* effect = Effect().CreateTemplate();
    DebrisPiece* piece = Piece();
    piece->_impactEffect = effect;
    piece->_star = true;
    GlobalShaderProperties::SetFloat("_AtmosphereDamage", 0.0f);
    piece->DestroyObject();
    // The second call and the force after it reach a piece already destroyed, and neither may make
    // another effect.
    piece->DestroyObject();
    piece->ApplyForce(piece->GetTransform().Position(), 5.0f, 10.0f, 1.0f);
    EXPECT_EQ(EffectCounter::made, 1);
    EXPECT_EQ(GlobalShaderProperties::GetFloat("_AtmosphereDamage"), 1.0f);
}

TEST_F(DebrisPieceTest, AResetRemovesEveryPiece) {
    // The scene may hold pieces of its own, so the checks compare with this count and not with
    // zero.
    const int before = DebrisPiece::LiveCount();
    for (int i = 0; i < 3; ++i) Piece({static_cast<float>(i) * 3.0f, 60.0f, 0.0f});
    game.Frames(1);
    EXPECT_EQ(DebrisPiece::LiveCount(), before + 3);
    PlanetController::onPlanetReset.Invoke();
    // The count is read a frame after the reset, which gives the removals time to finish.
    game.Frames(1);
    EXPECT_EQ(DebrisPiece::LiveCount(), before);
}

}  // namespace

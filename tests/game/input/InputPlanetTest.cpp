#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/core/GameController.h"
#include "game/input/CameraController.h"
#include "game/input/FighterShootTarget.h"
#include "game/input/InputController.h"
#include "game/input/PaintBrushTarget.h"
#include "game/input/ScreenPanelTarget.h"
#include "game/input/WeaponFireTarget.h"
#include "game/ui/UI.h"
#include "tests/game/input/InputFeeds.h"
#include "tests/game/input/RigHarness.h"

using namespace engine;
using namespace game;
using namespace feeds;

namespace {

const Vector2 kCentre(RigHarness::kWidth / 2.0f, RigHarness::kHeight / 2.0f);
// Over the planet, off the centre, where no control sits.
const Vector2 kOnPlanet = kCentre + Vector2(-120.0f, -80.0f);
// Deep space right of the planet, clear of the planet screen's controls.
const Vector2 kSpace(1100.0f, 400.0f);

class FakeWeapon : public Object, public WeaponFireTarget {
public:
    std::vector<Vector3> spawns;
    game::FireRequest last;
    int stops = 0;
    bool holdToFire = false;
    bool firing = false;

    void SpawnWeapon(const game::FireRequest& request) override {
        spawns.push_back(request.point);
        last = request;
        if (holdToFire) firing = true;
    }
    bool HasSelectedWeapon() const override { return true; }
    bool SelectedHoldsToFire() const override { return holdToFire; }
    bool SelectedFiring() const override { return firing; }
    void StopFiring() override {
        ++stops;
        firing = false;
    }
};

class FakeBrush : public Object, public PaintBrushTarget {
public:
    std::vector<Vector3> painted;
    bool BrushSelected() const override { return true; }
    void PaintArea(const Vector3& point) override { painted.push_back(point); }
};

class FakeFighter : public Object, public FighterShootTarget {
public:
    std::vector<bool> calls;
    void SetShooting(bool shooting) override { calls.push_back(shooting); }
};

// A button over the middle of the screen, in front of the planet.
void AddCentreButton(Scene&) {
    Canvas* canvas = Canvas::Create("TestCanvas", {RigHarness::kWidth, RigHarness::kHeight});
    RectTransform* rect = RectTransform::Create("CentreButton", canvas->GetComponent<RectTransform>());
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({160.0f, 100.0f});
    rect->GetGameObject().AddComponent<UIImage>();
    rect->GetGameObject().AddComponent<Button>();
}

// The whole planet scene with the rig, a fake weapon and a centre button.
class InputPlanetTest : public ::testing::Test {
protected:
    void SetUp() override {
        _h = std::make_unique<RigHarness>(RigHarness::Stage::Planet, AddCentreButton);
        // After the scene: the planet scene's own weapon controller registered itself as it woke.
        WeaponFireTarget::Instance.Set(&_weapon);
        GameObject* button = GameObject::Find("CentreButton");
        ASSERT_NE(button, nullptr);
        button->GetComponent<Button>()->onClick.Subscribe(this, [this] { ++_clicks; });
    }
    void TearDown() override {
        _h.reset();
        InputController::_openUIs = 0;
        UI::_panelIndex = 0;
    }

    // What a ray through the screen point hits on the body mask now.
    std::optional<Hit> Aim(Vector2 screen) const {
        const Ray ray = _h->MainCamera().ScreenPointToRay(screen);
        return Physics::Raycast(ray.origin, ray.direction, 2000.0f, GameController::Control->_bodyMask,
                                false);
    }

    FakeWeapon _weapon;
    std::unique_ptr<RigHarness> _h;
    int _clicks = 0;
};

TEST_F(InputPlanetTest, TapOnThePlanetFiresAtThePointUnderThePointer) {
    for (const Vector2 at : {kOnPlanet, kCentre + Vector2(150.0f, 120.0f)}) {
        const std::optional<Hit> expected = Aim(at);
        ASSERT_TRUE(expected);
        ASSERT_EQ(expected->collider->Layer(), GameController::kPlanetBodyLayer);
        _weapon.spawns.clear();
        _h->Frame(Tap(at));
        EXPECT_TRUE(_weapon.spawns.empty()) << "fires on release, not on press";
        _h->Frame();
        ASSERT_EQ(_weapon.spawns.size(), 1u);
        EXPECT_LT(Distance(_weapon.spawns[0], expected->point), 1e-3f);
        // On the near side of the planet's surface.
        EXPECT_NEAR(Magnitude(_weapon.spawns[0]), 15.0f, 1.5f);
        EXPECT_LT(Distance(_weapon.spawns[0], _h->CameraPosition()), _h->CameraDistance());
        ASSERT_TRUE(_weapon.last.target.IsAlive()) << "the request names what it hit";
        EXPECT_EQ(_weapon.last.target->Layer(), GameController::kPlanetBodyLayer);
        EXPECT_FALSE(_weapon.last.held) << "a tap's release";
    }
    // A mouse click that goes down and up within one frame fires in that frame.
    _weapon.spawns.clear();
    _h->Frame([](InputState& s) {
        s.MouseMove(kOnPlanet);
        s.MouseButton(0, true);
        s.MouseButton(0, false);
    });
    EXPECT_EQ(_weapon.spawns.size(), 1u);
}

TEST_F(InputPlanetTest, TapsOnAButtonOrInSpaceFireNothing) {
    ASSERT_TRUE(Aim(kCentre)) << "the button stands in front of the planet";
    _h->Frame(Tap(kCentre));
    _h->Frames(2);
    EXPECT_EQ(_clicks, 1);
    _h->Frame(Tap(kSpace));
    _h->Frames(2);
    // A mouse press on the button, released on it.
    _h->Frame(MouseButton(0, true, kCentre));
    _h->Frame(MouseButton(0, false, kCentre));
    _h->Frames(2);
    EXPECT_EQ(_clicks, 2);
    EXPECT_TRUE(_weapon.spawns.empty());
    EXPECT_FALSE(InputController::_overUI) << "cleared on release";
    // The interface lets go after the press: with the mouse gone from the button, the next tap
    // on the planet fires.
    _h->Frame(MouseTo(kSpace));
    _h->Frame(Tap(kOnPlanet));
    _h->Frame();
    EXPECT_EQ(_weapon.spawns.size(), 1u);
}

TEST_F(InputPlanetTest, APressThatMovesMoreThan20PixelsIsADragNotATap) {
    struct Case {
        float moved;
        bool fires;
    };
    for (const Case c : {Case{20.0f, true}, Case{21.0f, false}}) {
        _weapon.spawns.clear();
        const float yaw = _h->Input()._rotX;
        _h->Frame(Down(0, kOnPlanet));
        _h->Frame(Move(0, kOnPlanet + Vector2(c.moved, 0.0f)));
        _h->Frame(Up(0, kOnPlanet + Vector2(c.moved, 0.0f)));
        EXPECT_EQ(_weapon.spawns.size(), c.fires ? 1u : 0u) << c.moved;
        EXPECT_EQ(_h->Input()._rotX != yaw, !c.fires) << c.moved;
    }
}

TEST_F(InputPlanetTest, ReleaseOffThePlanetDoesNotFire) {
    // The planet's right-hand limb on the centre line.
    float limb = kCentre.x;
    while (Aim({limb, kCentre.y})) limb += 1.0f;
    const Vector2 inside(limb - 8.0f, kCentre.y);
    const Vector2 outside(limb + 8.0f, kCentre.y);
    ASSERT_TRUE(Aim(inside));
    _h->Frame(Down(0, inside));
    _h->Frame(Move(0, outside));
    _h->Frame(Up(0, outside));
    EXPECT_TRUE(_weapon.spawns.empty());
    // The same 16-pixel wobble ending on the planet is a tap.
    _h->Frame(Down(0, outside));
    _h->Frame(Move(0, inside));
    _h->Frame(Up(0, inside));
    EXPECT_EQ(_weapon.spawns.size(), 1u);
}

TEST_F(InputPlanetTest, AHeldWeaponFiresEveryFrameAndStopsOverTheInterface) {
    _weapon.holdToFire = true;
    const float yaw = _h->Input()._rotX;
    _h->Frame(Down(0, kOnPlanet));
    for (int i = 1; i <= 9; ++i) _h->Frame(Move(0, kOnPlanet + Vector2(10.0f * float(i), 0.0f)));
    // Every held frame fired, at the point under the finger, and 90 pixels of travel never
    // became a drag.
    ASSERT_EQ(_weapon.spawns.size(), 10u);
    EXPECT_LT(Distance(_weapon.spawns.back(), Aim(kOnPlanet + Vector2(90.0f, 0.0f))->point), 1e-3f);
    EXPECT_FLOAT_EQ(_h->Input()._rotX, yaw);
    EXPECT_TRUE(_h->Input()._usingWeapon);
    EXPECT_TRUE(_weapon.last.held);
    EXPECT_EQ(_weapon.stops, 0);
    // Onto the button: the beam stops and no more shots start there.
    _h->Frame(Move(0, kCentre));
    EXPECT_FALSE(_weapon.firing);
    EXPECT_EQ(_weapon.stops, 1);
    _h->Frames(3);
    EXPECT_EQ(_weapon.spawns.size(), 10u);
    _h->Frame(Up(0, kCentre));
    EXPECT_EQ(_weapon.spawns.size(), 10u);
    EXPECT_FALSE(_h->Input()._usingWeapon);
    EXPECT_EQ(_clicks, 0) << "the press began on the planet";
}

TEST_F(InputPlanetTest, ASecondFingerStopsTheHeldWeaponAndEndsDragOrbit) {
    _weapon.holdToFire = true;
    _h->Frame(Down(0, kOnPlanet));
    _h->Frame();
    EXPECT_TRUE(_weapon.firing);
    const size_t fired = _weapon.spawns.size();
    _h->Frame(Down(1, kOnPlanet + Vector2(300.0f, 0.0f)));
    EXPECT_FALSE(_weapon.firing);
    _h->Frames(3);
    EXPECT_EQ(_weapon.spawns.size(), fired);
    // With the second finger gone the held weapon takes up again.
    _h->Frame(Up(1, kOnPlanet + Vector2(300.0f, 0.0f)));
    _h->Frames(2);
    EXPECT_GT(_weapon.spawns.size(), fired);
    _h->Frame(Up(0, kOnPlanet));

    // A tap weapon: after a second finger, the first finger's drag no longer orbits.
    _weapon.holdToFire = false;
    _weapon.firing = false;
    _weapon.spawns.clear();
    const float yaw = _h->Input()._rotX;
    _h->Frame(Down(0, kOnPlanet));
    _h->Frame(Down(1, kOnPlanet + Vector2(300.0f, 0.0f)));
    _h->Frame(Up(1, kOnPlanet + Vector2(300.0f, 0.0f)));
    for (int i = 1; i <= 5; ++i) _h->Frame(Move(0, kOnPlanet + Vector2(30.0f * float(i), 0.0f)));
    _h->Frame(Up(0, kOnPlanet + Vector2(150.0f, 0.0f)));
    EXPECT_FLOAT_EQ(_h->Input()._rotX, yaw);
    EXPECT_TRUE(_weapon.spawns.empty());
    // The second finger alone, left on the screen when the first lifts, starts nothing.
    _h->Frame(Down(0, kOnPlanet));
    _h->Frame(Down(1, kSpace));
    _h->Frame(Up(0, kOnPlanet));
    const size_t afterFirst = _weapon.spawns.size();
    _h->Frame(Move(1, kOnPlanet));
    _h->Frame(Up(1, kOnPlanet));
    _h->Frame();
    EXPECT_EQ(_weapon.spawns.size(), afterFirst);
}

TEST_F(InputPlanetTest, SpaceStopsABeamAndShootsAtTheCentreInFighterMode) {
    _weapon.firing = true;
    _h->Frame(Key(KeyCode::Space, true));
    EXPECT_FALSE(_weapon.firing);
    EXPECT_TRUE(_h->Input()._holdFire);
    _h->Frame(Key(KeyCode::Space, false));
    EXPECT_FALSE(_h->Input()._holdFire);

    // Fighter mode: the held key fires at the screen centre every frame.
    GameController::Control->_gameType = GameController::GameType::Shoot;
    const std::optional<Hit> centre = Aim(kCentre);
    ASSERT_TRUE(centre);
    _weapon.spawns.clear();
    _h->Frame(Key(KeyCode::Space, true));
    _h->Frames(4);
    ASSERT_EQ(_weapon.spawns.size(), 5u);
    EXPECT_LT(Distance(_weapon.spawns.back(), centre->point), 1e-3f);
    _h->Frame(Key(KeyCode::Space, false));
    _h->Frames(2);
    EXPECT_EQ(_weapon.spawns.size(), 5u);
    // Taps do not fire in fighter mode.
    _h->Frame(Tap(kOnPlanet));
    _h->Frame();
    EXPECT_EQ(_weapon.spawns.size(), 5u);

    // An attached fighter takes the fire control instead of the beam.
    FakeFighter fighter;
    FighterShootTarget::Instance.Set(&fighter);
    _weapon.firing = true;
    _h->Frame(Key(KeyCode::Space, true));
    _h->Frame(Key(KeyCode::Space, false));
    EXPECT_EQ(fighter.calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(_weapon.firing);
}

TEST_F(InputPlanetTest, WithACreatorBrushHoldingPaintsAndNeverFires) {
    FakeBrush brush;
    PaintBrushTarget::Instance.Set(&brush);
    _h->Frame(Down(0, kOnPlanet));
    _h->Frames(4);
    _h->Frame(Up(0, kOnPlanet));
    EXPECT_EQ(brush.painted.size(), 5u);
    EXPECT_LT(Distance(brush.painted.front(), Aim(kOnPlanet)->point), 1e-3f);
    EXPECT_TRUE(_weapon.spawns.empty());
    // Over the button the brush does not paint.
    _h->Frame(Tap(kCentre));
    _h->Frame();
    EXPECT_EQ(brush.painted.size(), 5u);
}

TEST_F(InputPlanetTest, AnOpenWindowBlocksFiringAndOrbit) {
    // An aim left over from an earlier press does not let a later one fire.
    _h->Frame(Tap(kOnPlanet));
    _h->Frame();
    ASSERT_EQ(_weapon.spawns.size(), 1u);
    InputController::_openUIs = 1;
    _h->Frame(Tap(kOnPlanet));
    _h->Frame();
    const float yaw = _h->Input()._rotX;
    _h->Frame(Down(0, kOnPlanet));
    for (int i = 1; i <= 4; ++i) _h->Frame(Move(0, kOnPlanet + Vector2(40.0f * float(i), 0.0f)));
    _h->Frame(Up(0, kOnPlanet + Vector2(160.0f, 0.0f)));
    const float zoom = _h->ZoomDistance();
    _h->Frame(Wheel(1.0f));
    EXPECT_EQ(_weapon.spawns.size(), 1u);
    EXPECT_FLOAT_EQ(_h->Input()._rotX, yaw);
    EXPECT_FLOAT_EQ(_h->ZoomDistance(), zoom);
}

TEST_F(InputPlanetTest, NothingFiresWhileAScreenPanelIsOpen) {
    ASSERT_NE(ScreenPanelTarget::Instance, nullptr) << "the planet screen registered itself";
    const std::optional<Hit> centre = Aim(kCentre);
    ASSERT_TRUE(centre);
    // The panel is marked open without being shown, so that nothing of it covers the planet.
    UI::_panelIndex = 2;
    _h->Frame(Tap(kOnPlanet));
    _h->Frame();
    _weapon.holdToFire = true;
    _h->Frame(Down(0, kOnPlanet));
    _h->Frames(3);
    _h->Frame(Up(0, kOnPlanet));
    GameController::Control->_gameType = GameController::GameType::Shoot;
    _h->Frame(Key(KeyCode::Space, true));
    _h->Frames(3);
    _h->Frame(Key(KeyCode::Space, false));
    EXPECT_TRUE(_weapon.spawns.empty());

    UI::_panelIndex = 0;
    _h->Frame(Key(KeyCode::Space, true));
    _h->Frame(Key(KeyCode::Space, false));
    EXPECT_EQ(_weapon.spawns.size(), 1u);
    EXPECT_LT(Distance(_weapon.spawns[0], centre->point), 1e-3f);
}

TEST_F(InputPlanetTest, TheFirstFrameOfTheSceneIgnoresInput) {
    SceneManager::LoadScene("InputStage");
    _h->Frame();
    WeaponFireTarget::Instance.Set(&_weapon);  // over the reloaded scene's weapon controller
    // The reloaded controller's first frame.
    _h->Frame(Tap(kOnPlanet));
    _h->Frames(3);
    EXPECT_TRUE(_weapon.spawns.empty());
    _h->Frame(Tap(kOnPlanet));
    _h->Frame();
    EXPECT_EQ(_weapon.spawns.size(), 1u);
}

}  // namespace

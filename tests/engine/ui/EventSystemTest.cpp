/*
 * Checks how UISystem turns touches and mouse input into enter, exit, down, up and click, and
 * which object gets them. A raycast finds the topmost graphic under a pointer, and the event then
 * goes to the nearest object with a handler, from that graphic up through its parents. Presses are
 * tracked per pointer: a click needs the press and the release on the same button, and a finger
 * that pressed the UI counts as over it until it lifts. Most tests feed input, run a frame and
 * compare the recorded events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ui/UITestFixture.h"

namespace engine {
namespace {

// Writes every pointer event it receives as "<object>.<event>".
class EventLog : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Several components can write to one list, so the order of events across objects can be
    // compared.
    explicit EventLog(std::vector<std::string>& log) : _log(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }

private:
    void Add(const char* what) { _log.push_back(Name() + "." + what); }
    std::vector<std::string>& _log;
};

class EventSystemTest : public UITestFixture {
protected:
    // A button with a label that covers it, as the game builds them.
    Button* MakeButton(const std::string& name, Vector2 centre, Vector2 size,
                       RectTransform* parent = nullptr) {
        UIImage* background = Sprite(name, centre, size, parent);
        Button* button = background->GetGameObject().AddComponent<Button>();
        button->SetTargetGraphic(background);
        // The label lies over the whole button, so a press there has to find its way up to the
        // Button on the parent.
        RectTransform* label =
            RectTransform::Create(name + "Label", background->GetComponent<RectTransform>());
        label->Stretch();
        label->GetGameObject().AddComponent<UIText>()->SetText("OK");
        button->onClick.Subscribe(this, [this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, RaycastPicksTheTopMostTargetAndSkipsWhatDoesNotBlock) {
    UIImage* back = Sprite("Back", {0, 0}, {400, 400});
    UIImage* front = Sprite("Front", {0, 0}, {200, 200});  // later sibling: drawn above
    UIImage* child = Sprite("Child", {50, 0}, {50, 50}, back->GetComponent<RectTransform>());
    Canvas* upper = Canvas::Create("Upper");
    upper->SetSortOrder(5);
    UIImage* popup = Sprite("Popup", {150, 150}, {100, 100}, upper->GetComponent<RectTransform>());
    Frame();

    // Measured from the centre, Front reaches 100, Back 200, and Popup covers 100 to 200 in both
    // directions. So 150 to the right hits Back alone, 150 both ways hits Popup over Back, and 300
    // misses everything.
    const Vector2 c = kCentre;
    EXPECT_EQ(ui->Raycast(c), &front->GetGameObject());
    EXPECT_EQ(ui->Raycast(c + Vector2(150, 0)), &back->GetGameObject());
    EXPECT_EQ(ui->Raycast(c + Vector2(150, 150)), &popup->GetGameObject());
    EXPECT_EQ(ui->Raycast(c + Vector2(300, 0)), nullptr);

    // Sort order wins over creation order, in both directions.
    upper->SetSortOrder(-1);
    // No frame runs between the changes from here on and the raycasts, so they have to take effect
    // at once.
    EXPECT_EQ(ui->Raycast(c + Vector2(150, 150)), &back->GetGameObject());

    front->SetRaycastTarget(false);
    EXPECT_EQ(ui->Raycast(c), &back->GetGameObject());
    CanvasGroup* group = back->GetGameObject().AddComponent<CanvasGroup>();
    // Front was taken out just above, and the group now lets rays through Back as well, so nothing
    // is left at the centre.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(ui->Raycast(c), nullptr);
    group->SetBlocksRaycasts(true);
    child->GetGameObject().SetActive(false);
    // Child covered this point; with it inactive the ray falls through to its parent.
    EXPECT_EQ(ui->Raycast(c + Vector2(50, 0)), &back->GetGameObject());
    back->GetGameObject().SetActive(false);
    EXPECT_EQ(ui->Raycast(c + Vector2(150, 0)), nullptr);
    front->SetEnabled(false);
    // Being a raycast target is not enough: a disabled graphic may not be hit. Back is inactive,
    // so nothing else could answer.
    front->SetRaycastTarget(true);
    EXPECT_EQ(ui->Raycast(c), nullptr);
}

TEST_F(EventSystemTest, TapOnAButtonClicksOnceAndMarksThatFingerAsOverTheUI) {
    MakeButton("Play", {0, 0}, {300, 100});
    Frame();
    // The button reaches 150 by 50 from its centre, so this is just inside. Finger 3 shows that
    // ids need not start at 0.
    TouchDown(3, kCentre + Vector2(140, 40));  // on the label, near the corner
    EXPECT_TRUE(ui->IsPointerOverUI(3));
    EXPECT_TRUE(ui->IsPointerOverUI());
    EXPECT_FALSE(ui->IsPointerOverUI(4));
    EXPECT_TRUE(clicks.empty());
    TouchUp(3, kCentre + Vector2(140, 40));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    // The lifted finger keeps its answer for the frame of the release only.
    EXPECT_TRUE(ui->IsPointerOverUI(3));
    Frame();
    EXPECT_FALSE(ui->IsPointerOverUI());
    // The click must not repeat in the frames after the release.
    Frames(3);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, PressOutsideReachesNothingAndIsNotOverTheUI) {
    MakeButton("Play", {0, 0}, {300, 100});
    Frame();
    // The button ends 50 above the centre, so this press lands on empty canvas.
    TouchDown(0, kCentre + Vector2(0, 200));
    EXPECT_FALSE(ui->IsPointerOverUI(0));
    EXPECT_FALSE(ui->IsPointerOverUI());
    // Sliding onto the button and lifting there does not click: the press began elsewhere.
    TouchMove(0, kCentre);
    TouchUp(0, kCentre);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, DraggingOffTheButtonCancelsTheClick) {
    Button* button = MakeButton("Play", {0, 0}, {300, 100});
    Frame();
    TouchDown(0, kCentre);
    EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);
    TouchMove(0, kCentre + Vector2(0, 300));
    // Off the button it loses the pressed look at once, though the finger is still down.
    EXPECT_EQ(button->CurrentState(), Selectable::State::Normal);
    // The press began on the UI, so the finger still belongs to it.
    EXPECT_TRUE(ui->IsPointerOverUI(0));
    TouchUp(0, kCentre + Vector2(0, 300));
    EXPECT_TRUE(clicks.empty());

    // Leaving and coming back before the release still clicks.
    TouchDown(0, kCentre);
    TouchMove(0, kCentre + Vector2(0, 300));
    TouchMove(0, kCentre);
    TouchUp(0, kCentre);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerInOrder) {
    std::vector<std::string> log;
    UIImage* panel = Sprite("Panel", {0, 0}, {400, 400});
    panel->GetGameObject().AddComponent<EventLog>(log);
    UIImage* icon = Sprite("Icon", {0, 0}, {100, 100}, panel->GetComponent<RectTransform>());
    Frame();
    Tap(kCentre);
    // The icon has no handler: its parent gets everything; the click comes before the exit of the
    // lifted finger.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.enter", "Panel.down", "Panel.up", "Panel.click",
                                             "Panel.exit"}));
    log.clear();
    // With a handler on the icon, enter and exit reach both objects, the inner one first, while
    // down, up and click stop at the icon.
    icon->GetGameObject().AddComponent<EventLog>(log);
    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"Icon.enter", "Panel.enter", "Icon.down", "Icon.up",
                                             "Icon.click", "Icon.exit", "Panel.exit"}));
}

TEST_F(EventSystemTest, FingersAreRoutedIndependently) {
    MakeButton("Left", {-400, 0}, {200, 100});
    Button* right = MakeButton("Right", {400, 0}, {200, 100});
    Frame();
    TouchDown(0, kCentre + Vector2(-400, 0));
    TouchDown(1, kCentre + Vector2(400, 0));
    EXPECT_EQ(right->CurrentState(), Selectable::State::Pressed);
    // One finger lifts and the other slides off in the same frame; neither may disturb the other's
    // press.
    Feed([](InputState& s) { s.TouchUp(1, kCentre + Vector2(400, 0)); });
    Feed([](InputState& s) { s.TouchMove(0, kCentre + Vector2(-400, 300)); });
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
    // The left finger is far off its button, but its press began there, so it still counts as over
    // the UI and its release clicks nothing.
    EXPECT_TRUE(ui->IsPointerOverUI(0));
    TouchUp(0, kCentre + Vector2(-400, 300));
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
}

TEST_F(EventSystemTest, MouseHoversHighlightsAndClicks) {
    Button* button = MakeButton("Play", {0, 0}, {300, 100});
    Frame();
    // The mouse has not moved yet, so it may not count as being over the button in the middle.
    EXPECT_FALSE(ui->IsPointerOverUI(UISystem::kMousePointerId));
    Feed([](InputState& s) { s.MouseMove(kCentre); });
    Frame();
    EXPECT_EQ(button->CurrentState(), Selectable::State::Highlighted);
    EXPECT_TRUE(ui->IsPointerOverUI(UISystem::kMousePointerId));
    // Down and up within one frame is a click too.
    Feed([](InputState& s) {
        // Comparing just the button's state at the end of the frame would miss this press; both
        // changes have to be handled in order.
        s.MouseButton(0, true);
        s.MouseButton(0, false);
    });
    Frame();
    EXPECT_EQ(clicks.size(), 1u);
    Feed([](InputState& s) { s.MouseMove(kCentre + Vector2(0, 400)); });
    Frame();
    EXPECT_EQ(button->CurrentState(), Selectable::State::Normal);
    EXPECT_FALSE(ui->IsPointerOverUI());
}

TEST_F(EventSystemTest, DisabledButtonsAndGroupsDoNotClickButStillBlock) {
    Button* button = MakeButton("Play", {0, 0}, {300, 100});
    Frame();
    button->SetInteractable(false);
    // The tint is compared exactly below, so the fade has to be over.
    Frames(10);  // the tint fades over 0.1 s
    EXPECT_EQ(button->CurrentState(), Selectable::State::Disabled);
    const ColorBlock colors = button->Colors();
    EXPECT_EQ(button->TargetGraphic()->StateTint(), colors.disabled);
    Tap(kCentre);
    EXPECT_TRUE(clicks.empty());
    button->SetInteractable(true);
    // The button itself is enabled again, so the group on the canvas root is what stops the click.
    // The finger must still count as over the UI.
    CanvasGroup* group = root->GetGameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    TouchDown(0, kCentre);
    EXPECT_TRUE(ui->IsPointerOverUI(0));
    TouchUp(0, kCentre);
    EXPECT_TRUE(clicks.empty());
    group->SetInteractable(true);
    Tap(kCentre);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, AButtonDestroyedByItsOwnClickIsSafe) {
    Button* button = MakeButton("Close", {0, 0}, {300, 100});
    // Runs after the listener that records the click, while the event is still being sent.
    // Destroying the button here must not break the rest of that tap.
    button->onClick.Subscribe(nullptr, [button] { Destroy(&button->GetGameObject()); });
    Frame();
    Tap(kCentre);
    Frames(2);
    EXPECT_EQ(clicks.size(), 1u);
    // After two more frames the button can no longer be hit, and a second tap in the same place
    // adds no click.
    EXPECT_EQ(ui->Raycast(kCentre), nullptr);
    Tap(kCentre);
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace engine

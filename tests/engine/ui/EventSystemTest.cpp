// Pointer routing: the topmost target, handlers up the hierarchy, the drag threshold, touches
// and the mouse.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/UiRaycaster.h"

using namespace engine;
using uitest::Recorder;

namespace {

// Checks which object a pointer reaches and which events it then hears. The first tests query the
// raycaster directly; the later ones feed touches or mouse input and read the order of events from
// a Recorder on the target. Input given in one Feed call arrives together, so a press that must be
// seen before a move or release gets a call of its own. Boxes are placed from the canvas centre,
// which is (360, 640) on the 720 x 1280 screen.
class EventSystemTest : public uitest::UiTest {
protected:
    SpriteImage* Box(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<SpriteImage>();
    }
    // Looks up the target without sending events; null means that nothing was hit, so results
    // compare directly with objects.
    GameObject* Hit(glm::vec2 p) {
        Graphic* g = UiRaycaster::RaycastTop(p);
        return g ? g->gameObject() : nullptr;
    }
};

TEST_F(EventSystemTest, TopmostTargetFollowsDrawingOrder) {
    auto* back = Box("back", root, {0, 0}, {200, 200});
    auto* front = Box("front", root, {50, 0}, {200, 200});
    // The back box spans x 260 to 460 and the front one 310 to 510, so 400 lies in both and 290 in
    // the back one alone.
    glm::vec2 overlap(400, 640), backOnly(290, 640);
    EXPECT_EQ(Hit(overlap), front->gameObject()) << "later sibling is on top";
    EXPECT_EQ(Hit(backOnly), back->gameObject());
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(Hit(overlap), back->gameObject()) << "sibling order decides";

    auto* child = Box("child", back->transform(), {0, 0}, {40, 40});
    EXPECT_EQ(Hit({360, 640}), child->gameObject()) << "children are over their parent";
    child->SetRaycastTarget(false);
    EXPECT_EQ(Hit({360, 640}), back->gameObject()) << "a graphic that is no target lets the pointer through";

    // A canvas sorted higher is over the first one.
    auto* overlayGo = GameObject::Create<RectTransform>("Overlay");
    overlayGo->AddComponent<Canvas>()->SetSortingOrder(5);
    auto* popup = Box("popup", overlayGo->transform(), {0, 0}, {100, 100});
    EXPECT_EQ(Hit({360, 640}), popup->gameObject());
    // The hit falls through to the back box and not to its child, which is still no raycast
    // target.
    overlayGo->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(Hit({360, 640}), back->gameObject()) << "a group that blocks no raycasts hides its branch";
    overlayGo->SetActive(false);
    EXPECT_EQ(Hit({900, 640}), nullptr);
}

TEST_F(EventSystemTest, MaskClipsHitsOutsideIt) {
    auto* viewport = MakeRect("viewport", root, {0, 0}, {100, 100});  // (310, 590)-(410, 690)
    // The viewport has a mask but no graphic, so it is no target itself and a miss on its children
    // gives null.
    viewport->gameObject()->AddComponent<Mask>();
    auto* item = Box("item", viewport, {0, 100}, {100, 100});          // lies above the mask
    auto* inside = Box("inside", viewport, {0, 0}, {50, 50});
    EXPECT_EQ(Hit({360, 740}), nullptr) << "outside the mask the item cannot be hit";
    EXPECT_EQ(Hit({360, 640}), inside->gameObject());
    // The same point now hits, which shows that the mask alone kept the item out of reach.
    viewport->gameObject()->GetComponent<Mask>()->SetEnabled(false);
    EXPECT_EQ(Hit({360, 740}), item->gameObject());
}

TEST_F(EventSystemTest, EventsGoToTheFirstHandlerUpTheHierarchyAndClickNeedsReleaseOnIt) {
    auto* panel = Box("panel", root, {0, 0}, {300, 300});
    auto* rec = panel->gameObject()->AddComponent<Recorder>();
    auto* label = Box("label", panel->transform(), {0, 0}, {100, 100});  // no handlers of its own
    (void)label;

    // The release is about two pixels from the press, too little for a drag, and the label under
    // both points passes the events up to the panel.
    TouchDown(3, {360, 640});
    TouchUp(3, {362, 641});
    EXPECT_EQ(rec->got, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(rec->last.pointerPress, panel->gameObject());
    EXPECT_EQ(rec->pointerIds.front(), 3);

    // Released outside the panel: the press ends, no click.
    rec->got.clear();
    // Gives the release a different object to land on, at y 990 to 1090, instead of empty space.
    auto* elsewhere = Box("elsewhere", root, {0, 400}, {100, 100});
    (void)elsewhere;
    Feed([] { Input::TouchBegan(1, {360, 640}); });
    Feed([] {
        Input::TouchMoved(1, {360, 1040});
        Input::TouchEnded(1, {360, 1040});
    });
    // The move of 400 pixels is also a drag, which the Recorder takes, so single events are
    // counted here and not the whole list compared.
    EXPECT_EQ(rec->Count("click"), 0);
    EXPECT_EQ(rec->Count("up"), 1);
}

TEST_F(EventSystemTest, HandlersTellAFingerFromAMouse) {
    auto* panel = Box("panel", root, {0, 0}, {300, 300});
    auto* rec = panel->gameObject()->AddComponent<Recorder>();
    TouchDown(2, {360, 640});
    EXPECT_FALSE(rec->last.isMouse) << "a finger";
    TouchUp(2, {360, 640});
    // The phone build feeds the mouse as touch 0; it is still a mouse to whoever asks.
    Feed([] { Input::TouchBegan(0, {360, 640}, TouchType::Mouse); });
    EXPECT_TRUE(rec->last.isMouse) << "the mouse standing in for a finger";
    Feed([] { Input::TouchEnded(0, {360, 640}); });
    EXPECT_TRUE(rec->last.isMouse);
    TouchDown(2, {360, 640});
    // The same panel must see the flag go back to false, so it cannot be carried over from an
    // earlier pointer.
    EXPECT_FALSE(rec->last.isMouse) << "a finger after the mouse";
    TouchUp(2, {360, 640});
}

// The threshold is 10 pixels at a width of 720 and grows with the screen scale, so 15 pixels drag
// at 720 but not at 1440.
struct ThresholdCase {
    const char* name;
    int screenWidth;
    float move;   // screen pixels, straight up
    bool drags;
};

TEST_F(EventSystemTest, DragStartsOnlyPastTheScaledThreshold) {
    const ThresholdCase cases[] = {
        {"5 px at 720 stays a press", 720, 5, false},
        {"9 px at 720 stays a press", 720, 9, false},
        {"12 px at 720 drags", 720, 12, true},
        {"15 px at 1440 (threshold 20) stays a press", 1440, 15, false},
        {"25 px at 1440 drags", 1440, 25, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Multiplying before dividing keeps the height exact: 1440 * 16 / 9 is 2560. The frame
        // after it lets the canvas take the new size before the box is placed and pressed.
        Screen::SetSize(c.screenWidth, c.screenWidth * 16 / 9);
        Frames(1);
        auto* box = Box(c.name, root, {0, 0}, {300, 300});
        auto* rec = box->gameObject()->AddComponent<Recorder>();
        // The screen centre, (720, 1280) at a width of 1440. The box is 600 pixels wide there, so
        // even the longest move ends on it.
        glm::vec2 p(c.screenWidth / 2.0f, c.screenWidth * 8 / 9.0f);
        TouchDown(0, p);
        TouchDrag(0, p, p + glm::vec2(0, c.move), 3);
        TouchUp(0, p + glm::vec2(0, c.move));
        EXPECT_EQ(rec->Count("begin"), c.drags ? 1 : 0);
        EXPECT_EQ(rec->Count("end"), c.drags ? 1 : 0);
        if (c.drags) {
            // How many drag events arrive depends on how the move is split over frames, so only a
            // lower bound is checked.
            EXPECT_GE(rec->Count("drag"), 1);
        }
        // The same object took press and drag, so the click still counts when released on it.
        EXPECT_EQ(rec->Count("click"), 1);
        // The next round puts its box in the same place and should not share it with this one.
        box->gameObject()->SetActive(false);
    }
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheButtonsClick) {
    auto* list = Box("list", root, {0, 0}, {400, 400});
    // The button has no drag handler, so its press stays with it while a drag climbs to the list.
    auto* rec = list->gameObject()->AddComponent<Recorder>();  // takes drags
    auto* buttonImage = Box("button", list->transform(), {0, 0}, {100, 100});
    auto* button = buttonImage->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    TouchDown(0, {360, 640});
    EXPECT_TRUE(button->isPressed());
    TouchDrag(0, {360, 640}, {360, 680}, 4);
    EXPECT_FALSE(button->isPressed()) << "the button hears the pointer go up when the list takes the drag";
    // The release is back on the button, so the missing click is due to the drag and not to where
    // the finger was lifted.
    TouchUp(0, {360, 640});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rec->Count("begin"), 1);
    EXPECT_EQ(rec->Count("end"), 1);
    EXPECT_EQ(rec->Count("down"), 0) << "the press belonged to the button";

    // A fresh tap clicks again: the cancelled press leaves nothing behind on the button.
    TouchDown(0, {360, 640});
    TouchUp(0, {360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsIndependently) {
    auto* a = Box("a", root, {-200, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    auto* b = Box("b", root, {200, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    Feed([] {
        Input::TouchBegan(0, {160, 640});
        Input::TouchBegan(1, {560, 640});
    });
    // The second finger lifts first, and the box under the first must not hear it.
    TouchUp(1, {560, 640});
    EXPECT_EQ(b->got, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(a->got, (std::vector<std::string>{"down"}));
    EXPECT_EQ(b->pointerIds.back(), 1);
    TouchUp(0, {160, 640});
    EXPECT_EQ(a->got, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(a->pointerIds.back(), 0);
    // A tap that begins and ends between two frames still clicks.
    Feed([] {
        Input::TouchBegan(2, {160, 640});
        Input::TouchEnded(2, {160, 640});
    });
    // One click came from the first finger above and one from this short tap.
    EXPECT_EQ(a->Count("click"), 2);
}

TEST_F(EventSystemTest, MouseClicksAndTouchPlatformsIgnoreTheMouse) {
    auto* rec = Box("box", root, {0, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    Feed([] {
        Input::SetMousePosition({360, 640});
        Input::PressMouse(0);
    });
    Feed([] { Input::ReleaseMouse(0); });
    EXPECT_EQ(rec->got, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(rec->last.pointerId, PointerEventData::kMouseId);

    // On the phone platforms the backend sends the mouse as touch 0 as well; one click only.
    Input::SetTouchSupported(true);
    rec->got.clear();
    // The mouse position is still over the box from before, so a mouse press that was not ignored
    // would add a second click.
    Feed([] {
        Input::PressMouse(0);
        Input::TouchBegan(0, {360, 640});
    });
    Feed([] {
        Input::ReleaseMouse(0);
        Input::TouchEnded(0, {360, 640});
    });
    EXPECT_EQ(rec->Count("click"), 1);
    // The click carries the touch's id, so it was the mouse that was dropped and not the touch.
    EXPECT_EQ(rec->last.pointerId, 0);
}

}  // namespace

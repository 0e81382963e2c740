// The page strip: page geometry, going to pages with fixed-step moves, direction-locked drags
// through real pointer events, automatic paging, titles and dots, adding and removing pages, the
// page visibility pass, and the template variant of the daily screen.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "screens/UIScrollRectTemplateController.h"
#include "screens/scroll/ScrollTestScene.h"
#include "support/ScreenTest.h"

namespace {

using scrolltest::MakeRect;
using scrolltest::MakeStrip;

// Drives a three-page strip, or strips of other sizes, through direct calls and fed pointer input,
// then checks where the area and its pages come to rest. MakeStrip builds the controller inactive,
// runs the test's configure step and wakes it, so spacings and clone functions have to be set
// there; SetMaxPageNum then lays the pages out. Drag feeds a press, the moves and a release one
// after another, which is how the controller sees a real gesture. Most expected numbers follow
// from pages 600 wide in a viewport of 720 by 300, so changing those sizes in the scene changes
// the results here.
class PageStripTest : public testsupport::ScreenTest {
protected:
    // Presses at `from`, moves in `steps` frames by `step` each, releases.
    void Drag(glm::vec2 from, glm::vec2 step, int steps, glm::vec2 back = {0, 0}, int backSteps = 0) {
        // The lambdas capture by value, so each fed step keeps the pointer position it was created
        // with, even though p moves on afterwards.
        Feed([=] {
            engine::Input::SetMousePosition(from);
            engine::Input::PressMouse(0);
        });
        glm::vec2 p = from;
        for (int i = 0; i < steps; ++i) {
            p += step;
            Feed([=] { engine::Input::SetMousePosition(p); });
        }
        for (int i = 0; i < backSteps; ++i) {
            p += back;
            Feed([=] { engine::Input::SetMousePosition(p); });
        }
        Feed([] { engine::Input::ReleaseMouse(0); });
    }
    // Screen point in the middle of the strip (it sits 100 below the top, 300 high).
    static glm::vec2 StripPoint() { return {360, 1280 - 250}; }

    // With these spacings the pages stand 620 apart (600 wide plus 20 between) and start 40 in
    // from the edge.
    scrolltest::Strip ThreePages(int entries = 1) {
        auto s = MakeStrip(root, entries, [](UIScrollRectController& c) {
            c.pageSpace = 20;
            c.eageSpace = 40;
        });
        s.controller->SetMaxPageNum(3);
        return s;
    }
};

TEST_F(PageStripTest, PageGeometryAndGoingToPages) {
    auto s = ThreePages();
    UIScrollRectController& c = *s.controller;
    ASSERT_EQ(c.GetPages().size(), 3u);
    // Two edges of 40, three pages of 600 and two gaps of 20: 80 + 1800 + 40 = 1920.
    EXPECT_FLOAT_EQ(s.area->rect().width, 1920);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(c.GetPages()[i]->anchoredPosition().x, 40 + i * 620.0f) << i;
    EXPECT_EQ(c.canShowHorizontalPageNum, 3);  // 720 / 600 -> 1, plus 2

    // index asked -> anchored x of the strip, index reached
    const struct {
        int index;
        float x;
        // Page 1 starts at 660, so x = -600 leaves 60 free on each side of it in the 720 viewport.
        // Page 2 stops at -1200 because that is the whole overflow, 1920 - 720. Indexes outside
        // the range end on the nearest page: 7 reaches 2 and -3 reaches 0.
        int reached;
    } cases[] = {{1, -600, 1}, {2, -1200, 2}, {0, 0, 0}, {7, -1200, 2}, {-3, 0, 0}};
    for (const auto& k : cases) {
        // With the third argument false the strip jumps, so the position can be read without
        // running a frame.
        c.LocateTargetHorizontalItem(k.index, 0, false, false);
        EXPECT_FLOAT_EQ(s.area->anchoredPosition().x, k.x) << k.index;
        EXPECT_EQ(c.currentPageIndex, k.reached) << k.index;
    }
}

TEST_F(PageStripTest, MovesAreFixedStepsTwoPerFrame) {
    auto s = ThreePages();
    s.controller->LocateTargetHorizontalItem(1, 0, true, false);
    // Two of the ten steps run at once.
    EXPECT_FLOAT_EQ(s.area->anchoredPosition().x, -120);
    Frames(3);
    // Each step is 60, a tenth of the 600 to travel. Two ran in the call itself and six more in
    // these three frames: 8 * 60 = 480.
    EXPECT_FLOAT_EQ(s.area->anchoredPosition().x, -480);
    Frames(1);
    EXPECT_FLOAT_EQ(s.area->anchoredPosition().x, -600);

    // The last argument makes the same distance take longer: still on the way after 11 frames and
    // exactly on the page after the twelfth, where the plain move above needed only four after the
    // call.
    s.controller->LocateTargetHorizontalItem(2, 0, true, true);
    Frames(11);
    EXPECT_LT(s.area->anchoredPosition().x, -600);
    EXPECT_GT(s.area->anchoredPosition().x, -1200);
    Frames(1);
    EXPECT_FLOAT_EQ(s.area->anchoredPosition().x, -1200);
}

TEST_F(PageStripTest, HorizontalDragsPageByPageAndANetZeroDragSnapsBack) {
    auto s = ThreePages();
    // Five moves of 40 carry the pointer 200 to the left, enough to turn one page. The six frames
    // that follow outlast the ten-step move.
    Drag(StripPoint(), {-40, 0}, 5);
    Frames(6);
    EXPECT_EQ(s.controller->currentPageIndex, 1);
    EXPECT_FLOAT_EQ(s.area->anchoredPosition().x, -600);
    // Once the drag is over, the scroll view is horizontal again with the area as its content, and
    // both stored drag positions are back at zero, so nothing carries over into the next drag.
    EXPECT_TRUE(s.scroll->horizontal());
    EXPECT_EQ(s.scroll->content(), s.area);
    EXPECT_EQ(s.controller->beginDragPosition, glm::vec2(0));
    EXPECT_EQ(s.controller->currentDragPosition, glm::vec2(0));

    // Out to the right and back to where the drag began (the first step, past the threshold):
    // the strip returns to page 1.
    Drag(StripPoint(), {30, 0}, 4, {-30, 0}, 3);
    Frames(6);
    EXPECT_EQ(s.controller->currentPageIndex, 1);
    EXPECT_FLOAT_EQ(s.area->anchoredPosition().x, -600);

    Drag(StripPoint(), {40, 0}, 5);
    Frames(6);
    EXPECT_EQ(s.controller->currentPageIndex, 0);
    EXPECT_FLOAT_EQ(s.area->anchoredPosition().x, 0);
}

TEST_F(PageStripTest, ADragThatStartsVerticallyStaysVertical) {
    auto s = MakeStrip(root, 8, [](UIScrollRectController& c) {
        c.pageSpace = 20;
        c.eageSpace = 40;
        c.containVerticalMove = true;
    });
    s.controller->SetMaxPageNum(3);
    // Let the page be as tall as its eight rows, so it can scroll.
    s.controller->GetPages()[0]->SetSizeDelta({600, 8 * 110});
    // Written out instead of calling Drag, because Drag ends with a release and the lock has to be
    // inspected while the button is still down.
    Feed([] {
        engine::Input::SetMousePosition(StripPoint());
        engine::Input::PressMouse(0);
    });
    glm::vec2 p = StripPoint();
    for (int i = 0; i < 3; ++i) {
        p += glm::vec2(0, 30);
        Feed([=] { engine::Input::SetMousePosition(p); });
    }
    // Now well sideways: the lock holds.
    for (int i = 0; i < 4; ++i) {
        // The sideways total is 320 against 90 upwards. A sideways drag of 200 turns a page in the
        // test above, so only the lock keeps this one on page 0.
        p += glm::vec2(-80, 0);
        Feed([=] { engine::Input::SetMousePosition(p); });
    }
    EXPECT_TRUE(s.scroll->vertical());
    EXPECT_FALSE(s.scroll->horizontal());
    // During a vertical drag the scroll view's content is the current page instead of the area, so
    // the rows move while the strip stays where it is.
    EXPECT_EQ(s.scroll->content(), s.controller->GetPages()[0]);
    Feed([] { engine::Input::ReleaseMouse(0); });
    Frames(6);
    EXPECT_EQ(s.controller->currentPageIndex, 0);
    EXPECT_FLOAT_EQ(s.area->anchoredPosition().x, 0);
    EXPECT_GT(s.controller->GetPages()[0]->anchoredPosition().y, 0);
}

TEST_F(PageStripTest, AutomaticPagingPingPongsAndOnePageStaysOnPageZero) {
    auto s = ThreePages();
    s.controller->StartAutoScroll(1);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        // An interval of 1 gets 61 frames and the 0.5 below gets 31: sixty frames per unit plus
        // one, so one page turn falls into each round.
        Frames(61);
        seen.push_back(s.controller->currentPageIndex);
    }
    // The direction flips at both ends and an end page is not repeated: 2 is followed by 1, and 0
    // by 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 0, 1}));

    // A drag stops it; the end of the drag starts it again.
    Drag(StripPoint(), {-40, 0}, 5);
    EXPECT_TRUE(s.controller->autoScrollRoutine.IsRunning());

    auto one = MakeStrip(root, 1, [](UIScrollRectController&) {});
    one.controller->SetMaxPageNum(1);
    one.controller->StartAutoScroll(0.5f);
    for (int i = 0; i < 4; ++i) {
        // With a single page both ends are page 0, so each tick can only flip the direction; the
        // flag shows that the routine still runs although the index stays put.
        const bool before = one.controller->autoScrollOrder;
        Frames(31);
        EXPECT_EQ(one.controller->currentPageIndex, 0);
        EXPECT_NE(one.controller->autoScrollOrder, before) << i;
    }
    one.controller->StopAutoScroll();
    EXPECT_FALSE(one.controller->autoScrollRoutine.IsRunning());
}

TEST_F(PageStripTest, TitlesDotsAndRemovingAndAddingPages) {
    engine::Transform* titleRow = MakeRect("Titles", root, {720, 50});
    auto* rowRect = MakeRect("Dots", root, {300, 20});
    // The marker has to be the dot's first child and start inactive: the selected() helper below
    // reads child 0 to tell which dot is lit.
    auto makeDot = [](engine::Transform* parent) {
        engine::RectTransform* dot = MakeRect("Dot", parent, {20, 20});
        MakeRect("Selected", dot, {20, 20})->gameObject()->SetActive(false);
        return dot->gameObject();
    };
    auto makeTitle = [](engine::Transform* parent) {
        return MakeRect("Title", parent, {720, 50})->gameObject()->AddComponent<engine::Text>();
    };
    auto s = MakeStrip(root, 1, [&](UIScrollRectController& c) {
        c.pageSpace = 20;
        c.eageSpace = 40;
        c.titleSample = makeTitle(titleRow);
        c.cloneTitle = makeTitle;
        c.toggleSample = makeDot(rowRect);
        c.cloneToggle = makeDot;
        c.togglesLayout = rowRect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    });
    UIScrollRectController& c = *s.controller;
    c.SetMaxPageNum(3);
    ASSERT_EQ(c.titles.size(), 3u);
    ASSERT_EQ(c.toggles.size(), 3u);
    // 300 - (3 * 30 + 2 * 4) = 202, halved
    EXPECT_EQ(c.togglesLayout->padding.left, 101);
    EXPECT_EQ(c.togglesLayout->padding.right, 101);
    auto selected = [&](int i) { return c.toggles[i]->transform()->GetChild(0)->gameObject()->activeSelf(); };
    c.LocateTargetHorizontalItem(2, 0, false, false);
    EXPECT_TRUE(c.titles[2]->gameObject()->activeSelf());
    EXPECT_FALSE(c.titles[0]->gameObject()->activeSelf());
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(0));

    engine::RectTransform* middle = c.GetPages()[1];
    c.RemovePage(middle);
    EXPECT_EQ(c.pageNum, 2);
    // Removing a page hides it and moves it to the end of the list without destroying it. pageNum
    // counts the pages in use, so it can be smaller than the list.
    ASSERT_EQ(c.GetPages().size(), 3u);
    EXPECT_EQ(c.GetPages()[2], middle);
    EXPECT_FALSE(middle->gameObject()->activeSelf());
    // The former third page closes the gap and takes the second place, 40 + 620 = 660.
    EXPECT_FLOAT_EQ(c.GetPages()[1]->anchoredPosition().x, 660);
    EXPECT_FLOAT_EQ(s.area->rect().width, 2 * 620 + 80 - 20);
    // Three dots remain but only two pages are in use, so the last dot is hidden, not the one at
    // the removed index.
    EXPECT_FALSE(c.toggles[2]->activeSelf());
    EXPECT_TRUE(c.toggles[1]->activeSelf());

    engine::RectTransform* added = c.AddPage(0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(c.pageNum, 3);
    EXPECT_EQ(c.GetPages()[0], added);
    EXPECT_FLOAT_EQ(added->anchoredPosition().x, 40);
    EXPECT_TRUE(added->gameObject()->activeSelf());
    // The lists grow to four for three pages in use, so their size must not be taken as the page
    // count.
    EXPECT_EQ(c.titles.size(), 4u);
    EXPECT_EQ(c.toggles.size(), 4u);
    EXPECT_FLOAT_EQ(s.area->rect().width, 1920);
}

TEST_F(PageStripTest, PageVisibilityKeepsOnlyEntriesNearTheView) {
    auto s = MakeStrip(root, 10, [](UIScrollRectController& c) { c.containVerticalMove = true; });
    UIScrollRectController& c = *s.controller;
    c.SetMaxPageNum(1);
    EXPECT_FLOAT_EQ(c.VerticalitemSpacing, 10);
    EXPECT_EQ(c.canShowVerticalItemNum, 4);  // 300 / 110 -> 2, plus 2
    engine::RectTransform* page = c.GetPages()[0];
    // Ten rows at a pitch of 110 (100 high plus 10 spacing) make 1100, which leaves 1100 - 300 =
    // 800 to scroll.
    page->SetSizeDelta({600, 1100});
    c.LocateTargetVerticalItem(3, 0, false, false);
    // Row 3 comes to the top: 3 * 110 = 330.
    EXPECT_FLOAT_EQ(page->anchoredPosition().y, 330);
    for (int i = 0; i < 10; ++i) {
        engine::Transform* slot = page->GetChild(i);
        EXPECT_TRUE(slot->gameObject()->activeSelf()) << i;
        // Only the content below a slot is switched off; the slot itself stays active, so a hidden
        // row keeps its place in the column. Four rows from the first visible one stay on, here 3
        // to 6.
        EXPECT_EQ(slot->GetChild(0)->gameObject()->activeSelf(), i >= 3 && i < 7) << i;
    }
    // Never past the end: the last rows stop at the page's overflow.
    c.LocateTargetVerticalItem(9, 0, false, false);
    // Row 9 would need 990, but the page stops at 800. The first row in view is then 800 / 110 ->
    // 7, so row 6, which ends at 760, is off.
    EXPECT_FLOAT_EQ(page->anchoredPosition().y, 800);
    EXPECT_TRUE(page->GetChild(9)->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(page->GetChild(6)->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(PageStripTest, TemplateStripBuildsFromTheTemplateClearsAndReportsEveryDrag) {
    // Registered before the strip is built, since SetMaxPageNum makes the pages from this
    // template.
    engine::Templates::Register(UIScrollRectTemplateController::PAGE_TEMPLATE,
                                [](engine::Transform* parent) { return scrolltest::MakePage(parent, 1)->gameObject(); });
    std::vector<int> reports;
    auto s = MakeStrip<UIScrollRectTemplateController>(root, 1, [](UIScrollRectTemplateController& c) {
        c.pageSpace = 20;
        c.eageSpace = 40;
    });
    auto& c = static_cast<UIScrollRectTemplateController&>(*s.controller);
    c.pageReport = [&](int page) { reports.push_back(page); };
    c.SetMaxPageNum(3);
    EXPECT_TRUE(log.Contains("hasToggle:False"));
    ASSERT_EQ(c.GetPages().size(), 3u);
    EXPECT_NE(c.GetPages()[0], c.pageSample);
    EXPECT_FLOAT_EQ(c.GetPages()[2]->anchoredPosition().x, 1280);

    Drag(StripPoint(), {-40, 0}, 5);
    // A drag that never locks (no movement after it began) still reports, and stays on its page
    // wherever it began.
    engine::PointerEventData still;
    still.position = {100, 100};
    c.OnBeginDrag(still);
    c.OnEndDrag(still);
    // The first entry comes from the real drag to page 1, the second from the begin and end pair
    // that never moved.
    EXPECT_EQ(reports, (std::vector<int>{1, 1}));

    std::vector<engine::Ref<engine::GameObject>> pages;
    // The references are taken before clearing, which empties the list. They read as null once
    // their objects are gone, and that takes the frame run after ClearPages.
    for (auto* p : c.GetPages()) pages.emplace_back(p->gameObject());
    c.ClearPages();
    Frames(1);
    EXPECT_EQ(c.pageNum, 0);
    EXPECT_EQ(c.currentPageIndex, 0);
    EXPECT_TRUE(c.GetPages().empty());
    for (auto& p : pages) EXPECT_TRUE(p == nullptr);
}

}  // namespace

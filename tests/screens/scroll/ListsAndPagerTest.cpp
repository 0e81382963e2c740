// The light pager and the visibility windows of long lists.
#include <gtest/gtest.h>

#include "screens/HorizontalScrollControl.h"
#include "screens/ScrollPage.h"
#include "screens/VerticalScrollControl.h"
#include "screens/scroll/ScrollTestScene.h"
#include "support/ScreenTest.h"

namespace {

using scrolltest::MakeRect;

// Builds small scroll views by hand and checks which page a pager aims for and which entries of a
// long list are switched on. The pager is driven through direct calls and drag events, the lists
// through scroll positions and simulated mouse input. Both list controls are set up while their
// object is inactive and then activated, and they spread their work over frames, so the tests run
// frames before reading a settled result.
class ListsAndPagerTest : public testsupport::ScreenTest {
protected:
    // A horizontal scroll view of `n` pages of 720, with the pager on it.
    ScrollPage* Pager(int n, engine::ScrollRect** scrollOut = nullptr) {
        engine::RectTransform* view = MakeRect("Pager", root, {720, 400});
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetVertical(false);
        scroll->SetInertia(false);
        engine::RectTransform* content = MakeRect("Content", view, {720.0f * n, 400});
        scroll->SetContent(content);
        // Page i starts at 720 * i, so three pages fill a content 2160 wide and leave 1440 of
        // travel.
        for (int i = 0; i < n; ++i) MakeRect("P" + std::to_string(i), content, {720, 400})->SetAnchoredPosition({720.0f * i, 0});
        if (scrollOut) *scrollOut = scroll;
        return view->gameObject()->AddComponent<ScrollPage>();
    }

    // `n` rows of 100 with spacing 10 under a content rectangle, each with a content child.
    static engine::RectTransform* Rows(engine::Transform* parent, int n, bool horizontal) {
        // Each entry takes 110, its 100 plus the spacing of 10, so 10 rows make a content 1100
        // long.
        engine::RectTransform* content = MakeRect("Items", parent, {horizontal ? 110.0f * n : 300, horizontal ? 100 : 110.0f * n});
        for (int i = 0; i < n; ++i) {
            engine::RectTransform* slot = MakeRect("Slot" + std::to_string(i), content, {100, 100});
            // Vertical rows go down the list, hence the negative y.
            slot->SetAnchoredPosition(horizontal ? glm::vec2(110.0f * i, 0) : glm::vec2(0, -110.0f * i));
            MakeRect("Content", slot, {100, 100});
        }
        return content;
    }
    // Reads the active flag of each slot's content child, not of the slot. The slots keep their
    // places while their contents are switched on and off.
    static std::vector<int> Visible(engine::RectTransform* items) {
        std::vector<int> out;
        for (int i = 0; i < items->childCount(); ++i)
            if (items->GetChild(i)->GetChild(0)->gameObject()->activeSelf()) out.push_back(i);
        return out;
    }
};

TEST_F(ListsAndPagerTest, PagerPagesNextPageAndDragEnds) {
    engine::ScrollRect* scroll = nullptr;
    ScrollPage* pager = Pager(3, &scroll);
    int next = 0, last = 0;
    pager->mNextPageCallback = [&] { ++next; };
    pager->mLastPageCallback = [&] { ++last; };
    Frames(10);
    // Pages are stored as normalised scroll positions, i / (n - 1): 0, 0.5 and 1 for three pages.
    EXPECT_EQ(pager->pages, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_FLOAT_EQ(pager->targethorizontal, 0);

    // Two calls without a frame between them still advance two pages, since each moves the target
    // and does not wait for the view. The third finds no page left, returns false and keeps the
    // target.
    EXPECT_TRUE(pager->NextPage());
    EXPECT_TRUE(pager->NextPage());
    EXPECT_FLOAT_EQ(pager->targethorizontal, 1);
    EXPECT_FALSE(pager->NextPage());
    EXPECT_FLOAT_EQ(pager->targethorizontal, 1);

    // A drag that leaves the view a little short of the last page goes back one.
    engine::PointerEventData d;
    pager->OnBeginDrag(d);
    // 0.9 is nearer to 1 than to 0.5, yet the target becomes 0.5: the direction away from the
    // current page decides, not the nearest page.
    scroll->SetHorizontalNormalizedPosition(0.9f);
    pager->OnEndDrag(d);
    EXPECT_FLOAT_EQ(pager->targethorizontal, 0.5f);
    EXPECT_EQ(last, 1);
    // Less than one hundredth of a page: it stays.
    pager->OnBeginDrag(d);
    // 0.504 is 0.004 from the target, and with pages 0.5 apart that is 0.008 of a page.
    scroll->SetHorizontalNormalizedPosition(0.504f);
    pager->OnEndDrag(d);
    EXPECT_FLOAT_EQ(pager->targethorizontal, 0.5f);
    // Still zero after two successful NextPage calls, so those do not fire the callback.
    EXPECT_EQ(next, 0);
    // The target changes at once but the view glides towards it, so it needs frames to arrive.
    Frames(120);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 0.01f);

    // An index past the end is clamped to the last page.
    pager->SetCurrentPage(9);
    EXPECT_FLOAT_EQ(pager->targethorizontal, 1);
}

TEST_F(ListsAndPagerTest, APagerOfOnePageRestsAtZero) {
    // With one page, i / (n - 1) would divide by zero, so the single page must come out as plain
    // 0.
    ScrollPage* pager = Pager(1);
    Frames(10);
    EXPECT_EQ(pager->pages, (std::vector<float>{0}));
    EXPECT_FALSE(pager->NextPage());
}

TEST_F(ListsAndPagerTest, VerticalWindowKeepsContentNearTheViewTwoPerFrame) {
    engine::RectTransform* view = MakeRect("List", root, {300, 300});
    // Kept inactive until every field is set, so that the control starts up with its final sizes
    // when the view is activated.
    view->gameObject()->SetActive(false);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    engine::RectTransform* items = Rows(view, 10, false);
    scroll->SetContent(items);
    auto* window = view->gameObject()->AddComponent<VerticalScrollControl>();
    window->mScrollRect = scroll;
    window->viewPort = view;
    window->itemsParent = items;
    window->verticalItemHeight = 100;
    window->VerticalItemSpacing = 10;
    window->addVisibleListener = true;
    view->gameObject()->SetActive(true);
    EXPECT_FALSE(scroll->horizontal());
    // 300 / 110 gives 2 whole rows, plus 2 spare, makes 4.
    EXPECT_EQ(window->canShowVerticalItemNum, 4);

    // Hides every content by hand so that the pass below starts from a known state.
    for (int i = 0; i < 10; ++i) items->GetChild(i)->GetChild(0)->gameObject()->SetActive(false);
    window->SetItemsVisible();
    EXPECT_EQ(Visible(items), (std::vector<int>{0, 1}));  // two entries per frame
    Frames(1);
    EXPECT_EQ(Visible(items), (std::vector<int>{0, 1, 2, 3}));
    // Further frames add nothing: the pass stops at the window's four rows.
    Frames(4);
    EXPECT_EQ(Visible(items), (std::vector<int>{0, 1, 2, 3}));

    // Scrolled by two rows through the scroll view: its change starts a new pass.
    scroll->SetVerticalNormalizedPosition(1 - 220.0f / (1100 - 300));
    Frames(6);
    EXPECT_NEAR(items->anchoredPosition().y, 220, 0.5f);
    // The window moves with the scroll: rows 0 and 1 are switched off again, and 4 and 5 come on.
    EXPECT_EQ(Visible(items), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(ListsAndPagerTest, HorizontalRowWindowAndVerticalDragsGoToTheList) {
    // The enclosing list.
    engine::RectTransform* list = MakeRect("List", root, {720, 600});
    list->SetAnchoredPosition({0, -100});
    list->gameObject()->SetActive(false);
    auto* listScroll = list->gameObject()->AddComponent<engine::ScrollRect>();
    listScroll->SetInertia(false);
    engine::RectTransform* listContent = MakeRect("ListContent", list, {720, 1500});
    listScroll->SetContent(listContent);
    auto* vertical = list->gameObject()->AddComponent<VerticalScrollControl>();
    vertical->mScrollRect = listScroll;
    vertical->viewPort = list;
    vertical->itemsParent = listContent;
    vertical->verticalItemHeight = 300;
    list->gameObject()->SetActive(true);

    // The row inside it.
    engine::RectTransform* row = MakeRect("Row", listContent, {720, 100});
    row->gameObject()->SetActive(false);
    row->gameObject()->AddComponent<engine::SpriteImage>();
    auto* rowScroll = MakeRect("RowScroll", row, {720, 100})->gameObject()->AddComponent<engine::ScrollRect>();
    rowScroll->SetInertia(false);
    engine::RectTransform* rowView = MakeRect("RowView", row, {330, 100});
    engine::RectTransform* items = Rows(rowView, 8, true);
    rowScroll->SetViewport(rowView);
    rowScroll->SetContent(items);
    auto* window = row->gameObject()->AddComponent<HorizontalScrollControl>();
    window->mScrollRect = rowScroll;
    window->viewPort = rowView;
    window->itemsParent = items;
    window->horizontalItemwidth = 100;
    window->horizontalItemSpacing = 10;
    // Links the row to the enclosing list, so that a vertical drag begun on the row can be passed
    // on to it.
    window->setVerticalScroll(vertical);
    row->gameObject()->SetActive(true);
    EXPECT_FALSE(rowScroll->vertical());
    EXPECT_EQ(window->canShowHorizontalItemNum, 5);  // 330 / 110 -> 3, plus 2
    window->SetItemsVisible();
    Frames(5);
    // Window (-50, 500): rows at 0, 110, ..., 440.
    EXPECT_EQ(Visible(items), (std::vector<int>{0, 1, 2, 3, 4}));

    auto drag = [&](glm::vec2 step) {
        // The list begins 100 below the top and the row is 100 high, so 150 below the top is the
        // row's middle. Mouse y grows upwards, hence the subtraction.
        const glm::vec2 start{100, 1280 - 150};
        Feed([=] {
            engine::Input::SetMousePosition(start);
            engine::Input::PressMouse(0);
        });
        glm::vec2 p = start;
        // Four steps of 30 move the pointer 120 in all; the checks ask only for more than 50.
        for (int i = 0; i < 4; ++i) {
            p += step;
            Feed([=] { engine::Input::SetMousePosition(p); });
        }
        Feed([] { engine::Input::ReleaseMouse(0); });
    };
    drag({0, 30});
    EXPECT_GT(listContent->anchoredPosition().y, 50);
    EXPECT_FLOAT_EQ(items->anchoredPosition().x, 0);
    // The vertical drag leaves the row's horizontal scrolling off, yet the sideways drag below
    // must still move the row.
    EXPECT_FALSE(rowScroll->horizontal());

    // Back to the top, so the row is under the finger again.
    listContent->SetAnchoredPosition({0, 0});
    Frames(1);
    // Read after the frame has settled, so the sideways drag is compared with the list's true
    // resting place.
    const float listY = listContent->anchoredPosition().y;
    drag({-30, 0});
    // Dragging left gives a negative x. The row has 880 - 330 = 550 of travel, so a drag of 120
    // does not reach its end.
    EXPECT_LT(items->anchoredPosition().x, -50);
    EXPECT_FLOAT_EQ(listContent->anchoredPosition().y, listY);
    // The stored start of the drag is back at zero once the button is released, so nothing carries
    // over to the next drag.
    EXPECT_EQ(window->beginDragPosition, glm::vec2(0));
}

}  // namespace

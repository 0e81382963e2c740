// Rectangle placement under a canvas and the layout groups.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasWidthFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

void ExpectCorners(RectTransform* rt, glm::vec2 min, glm::vec2 max) {
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, min.x, 1e-3);
    EXPECT_NEAR(c[0].y, min.y, 1e-3);
    EXPECT_NEAR(c[2].x, max.x, 1e-3);
    EXPECT_NEAR(c[2].y, max.y, 1e-3);
}

class RectLayoutTest : public uitest::UiTest {};

TEST_F(RectLayoutTest, CanvasFitsThePortraitFrameInEveryWindowShape) {
    struct Shape {
        int w, h;
        float scale;         // the shorter fit of 720 x 1280
        glm::vec2 canvas;    // the canvas rectangle in reference units
    };
    const Shape shapes[] = {
        {720, 1280, 1.0f, {720, 1280}},     {1080, 1920, 1.5f, {720, 1280}},
        {480, 800, 0.625f, {768, 1280}},    {1440, 2960, 2.0f, {720, 1480}},
        {1280, 720, 0.5625f, {2275.5557f, 1280}}, {1920, 1080, 0.84375f, {2275.5557f, 1280}},
        {800, 800, 0.625f, {1280, 1280}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Screen::SetSize(s.w, s.h);
        Frames(1);
        EXPECT_FLOAT_EQ(Canvas::ScreenScale(), s.scale);
        EXPECT_NEAR(root->rect().width, s.canvas.x, 1e-2);
        EXPECT_NEAR(root->rect().height, s.canvas.y, 1e-2);
        // The whole reference frame shows: the canvas is never smaller than 720 x 1280.
        EXPECT_GE(root->rect().width + 1e-3f, 720.0f);
        EXPECT_GE(root->rect().height + 1e-3f, 1280.0f);
        ExpectCorners(root, {0, 0}, {static_cast<float>(s.w), static_cast<float>(s.h)});
        // A 100 x 100 box 50 reference pixels right of centre keeps its shape at the window's scale.
        auto* box = MakeRect("box", root, {50, 0}, {100, 100});
        const glm::vec2 c(s.w * 0.5f, s.h * 0.5f);
        ExpectCorners(box, {c.x + 0, c.y - 50 * s.scale}, {c.x + 100 * s.scale, c.y + 50 * s.scale});
        DestroyImmediate(box->gameObject());
    }
}

TEST_F(RectLayoutTest, WidthFitterSpreadsABackdropAcrossTheCanvasAndFollowsAResize) {
    // A portrait column in the middle of the canvas, a bar at its top and the bar's backdrop.
    auto* column = MakeRect("column", root, {0, 0}, {720, 0});
    column->SetAnchors({0.5f, 0}, {0.5f, 1});
    auto* bar = MakeRect("bar", column, {0, 0}, {0, 110});
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    auto* backdrop = MakeRect("backdrop", bar, {0, 0}, {0, 0});
    backdrop->SetAnchors({0, 0}, {1, 1});
    backdrop->SetSizeDelta({0, 0});
    backdrop->gameObject()->AddComponent<CanvasWidthFitter>();
    auto* button = MakeRect("button", bar, {60, 0}, {72, 72});
    button->SetAnchors({0, 0.5f}, {0, 0.5f});

    struct Case {
        int w, h;
        glm::vec2 backdropMin, backdropMax, buttonCentre;  // screen pixels
    };
    const Case cases[] = {
        // Portrait 9:16: column, bar and backdrop are the screen's width.
        {720, 1280, {0, 1170}, {720, 1280}, {60, 1225}},
        // Wide: the column is 405 pixels in the middle; the backdrop reaches both edges, the
        // button stays at the column's left.
        {1280, 720, {0, 720 - 110 * 0.5625f}, {1280, 720}, {437.5f + 60 * 0.5625f, 720 - 55 * 0.5625f}},
        // Square: 0.625 a unit, the column 450 pixels in the middle.
        {800, 800, {0, 800 - 110 * 0.625f}, {800, 800}, {175 + 60 * 0.625f, 800 - 55 * 0.625f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        Frames(1);
        ExpectCorners(backdrop, c.backdropMin, c.backdropMax);
        glm::vec3 b[4];
        button->GetWorldCorners(b);
        EXPECT_NEAR((b[0].x + b[2].x) * 0.5f, c.buttonCentre.x, 1e-2);
        EXPECT_NEAR((b[0].y + b[2].y) * 0.5f, c.buttonCentre.y, 1e-2);
    }
}

struct PlacementCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    glm::vec2 worldMin, worldMax;
};

TEST_F(RectLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    // Parent: 400 x 200 centred on the 720 x 1280 screen, so its corners are (160, 540)-(560, 740).
    auto* parent = MakeRect("parent", root, {0, 0}, {400, 200});
    const PlacementCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615}, {410, 665}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {170, 670}, {270, 720}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {480, 540}, {560, 580}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {180, 550}, {540, 730}},
        {"stretch horizontally, top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {160, 710}, {560, 740}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = MakeRect(c.name, parent, {0, 0}, {0, 0});
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.size);
        rt->SetAnchoredPosition(c.pos);
        ExpectCorners(rt, c.worldMin, c.worldMax);
    }
}

TEST_F(RectLayoutTest, StretchedChildFollowsParentResizeAndWorldPositionRoundTrips) {
    auto* parent = MakeRect("parent", root, {0, 0}, {400, 200});
    auto* top = MakeRect("top", parent, {0, 0}, {0, 30});
    top->SetAnchors({0, 1}, {1, 1});
    top->SetPivot({0.5f, 1});
    parent->SetSizeDelta({600, 300});
    ExpectCorners(top, {60, 760}, {660, 790});

    // Setting a world position goes through the anchor offset and back.
    auto* item = MakeRect("item", top, {0, 0}, {20, 20});
    item->SetAnchors({0, 0}, {0, 0});
    item->SetPosition({100, 770, 0});
    EXPECT_NEAR(item->position().x, 100, 1e-3);
    EXPECT_NEAR(item->position().y, 770, 1e-3);
    EXPECT_NEAR(item->anchoredPosition().x, 40, 1e-3);
    EXPECT_NEAR(item->anchoredPosition().y, 10, 1e-3);
}

TEST_F(RectLayoutTest, ReparentingKeepsWorldPlacementAcrossDifferentAnchors) {
    auto* tray = MakeRect("tray", root, {0, -500}, {720, 200});
    tray->SetAnchors({0, 0}, {1, 0});
    tray->SetPivot({0.5f, 0});
    auto* screen = MakeRect("screen", root, {0, 0}, {0, 0});
    screen->SetAnchors({0, 0}, {1, 1});
    screen->SetLocalScale({2, 2, 1});
    auto* piece = MakeRect("piece", tray, {0, 0}, {100, 100});
    piece->SetAnchors({0, 1}, {0, 1});
    piece->SetAnchoredPosition({150, -100});
    glm::vec3 before[4];
    piece->GetWorldCorners(before);
    piece->transform()->SetParent(screen, true);
    // Lifted pieces sit in front of the tray at a depth of their own; x and y stay where they were.
    glm::vec3 p = piece->localPosition();
    piece->SetLocalPosition({p.x, p.y, -2});
    glm::vec3 after[4];
    piece->GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3);
    }
    EXPECT_FLOAT_EQ(piece->localScale().x, 0.5f);
    EXPECT_EQ(piece->GetSiblingIndex(), 0);
}

TEST_F(RectLayoutTest, HorizontalGroupPlacesActiveChildrenWithPaddingSpacingAndAlignment) {
    auto* row = MakeRect("row", root, {0, 0}, {500, 100});  // corners (110, 590)-(610, 690)
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->padding = {10, 10, 5, 5};
    g->spacing = 20;
    g->childAlignment = TextAnchor::MiddleCenter;
    auto* a = MakeRect("a", row, {0, 0}, {100, 40});
    auto* hidden = MakeRect("hidden", row, {0, 0}, {100, 40});
    hidden->gameObject()->SetActive(false);
    auto* b = MakeRect("b", row, {0, 0}, {50, 60});
    auto* ignored = MakeRect("ignored", row, {7, 7}, {10, 10});
    ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    LayoutRebuilder::Rebuild(row);
    // Content 100 + 20 + 50 = 170 wide, centred in the 480 inner width: starts at 10 + 155.
    ExpectCorners(a, {110 + 165, 640 - 20}, {110 + 265, 640 + 20});
    ExpectCorners(b, {110 + 285, 640 - 30}, {110 + 335, 640 + 30});
    EXPECT_EQ(ignored->anchoredPosition(), glm::vec2(7, 7));
    EXPECT_FLOAT_EQ(g->PreferredSize().x, 10 + 100 + 20 + 50 + 10);
    EXPECT_FLOAT_EQ(g->PreferredSize().y, 5 + 60 + 5);
}

TEST_F(RectLayoutTest, VerticalGroupControllingWidthAndContentFitterGrowingWithEntries) {
    auto* list = MakeRect("list", root, {0, 0}, {300, 10});
    list->SetPivot({0.5f, 1});
    auto* g = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->padding = {0, 0, 10, 10};
    g->spacing = 5;
    g->childControlWidth = true;
    g->childForceExpandWidth = true;
    auto* fit = list->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 4; ++i) items.push_back(MakeRect("item" + std::to_string(i), list, {0, 0}, {50, 100}));
    Frames(1);  // the canvas lays out in LateUpdate
    EXPECT_FLOAT_EQ(list->rect().height, 10 + 4 * 100 + 3 * 5 + 10);
    // The list hangs from its top at the screen centre (y 640); entries go downwards.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        float top = 640 - 10 - i * 105.0f;
        ExpectCorners(items[i], {210, top - 100}, {510, top});
    }
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    float width;
    glm::ivec2 cells;
    glm::vec2 lastCellTopLeft;  // relative to the grid's top-left corner, y downwards
    int maxColumns = 0;
};

TEST_F(RectLayoutTest, GridCountsCellsAndPlacesRowByRow) {
    const GridCase cases[] = {
        {"three fixed columns", GridLayoutGroup::Constraint::FixedColumnCount, 7, 1000, {3, 3}, {0, 2 * 110}},
        {"as many columns as fit", GridLayoutGroup::Constraint::Flexible, 7, 430, {4, 2}, {2 * 110, 110}},
        {"two fixed rows", GridLayoutGroup::Constraint::FixedRowCount, 5, 1000, {3, 2}, {1 * 110, 110}},
        {"as many as fit, at most five", GridLayoutGroup::Constraint::Flexible, 7, 1000, {5, 2}, {1 * 110, 110}, 5},
        {"at most five, fewer fit", GridLayoutGroup::Constraint::Flexible, 7, 430, {4, 2}, {2 * 110, 110}, 5},
        {"two children keep the five columns", GridLayoutGroup::Constraint::Flexible, 2, 1000, {5, 1}, {110, 0}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* grid = MakeRect(c.name, root, {0, 0}, {c.width, 600});
        grid->SetPivot({0, 1});  // top-left at the screen centre (360, 640)
        auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
        g->cellSize = {100, 100};
        g->spacing = {10, 10};
        g->constraint = c.constraint;
        g->constraintCount = c.constraint == GridLayoutGroup::Constraint::FixedRowCount ? 2 : 3;
        g->maxColumns = c.maxColumns;
        RectTransform* last = nullptr;
        for (int i = 0; i < c.count; ++i) last = MakeRect("cell", grid, {0, 0}, {30, 30});
        LayoutRebuilder::Rebuild(grid);
        EXPECT_EQ(g->CellCounts(c.count), c.cells);
        ExpectCorners(last, {360 + c.lastCellTopLeft.x, 640 - c.lastCellTopLeft.y - 100},
                      {360 + c.lastCellTopLeft.x + 100, 640 - c.lastCellTopLeft.y});
        grid->gameObject()->SetActive(false);
    }
}

// The layout keeps what it placed until something that steers it changes; each kind of change
// must still reach it on the next frame, and measured rectangles follow every change at once.
TEST_F(RectLayoutTest, EveryKindOfChangeReachesTheLayoutOnTheNextFrame) {
    auto* column = MakeRect("column", root, {0, 0}, {200, 600});
    column->SetPivot({0, 1});  // top-left at the screen centre (360, 640)
    auto* g = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    auto* a = MakeRect("a", column, {0, 0}, {100, 40});
    auto* b = MakeRect("b", column, {0, 0}, {100, 60});
    Frames(1);
    ExpectCorners(b, {360, 640 - 100}, {460, 640 - 40});

    g->spacing = 10;  // a plain field, set between frames
    Frames(1);
    ExpectCorners(b, {360, 640 - 110}, {460, 640 - 50});

    a->SetSizeDelta({100, 80});
    Frames(1);
    ExpectCorners(b, {360, 640 - 150}, {460, 640 - 90});

    a->gameObject()->SetActive(false);
    Frames(1);
    ExpectCorners(b, {360, 640 - 60}, {460, 640});

    b->SetAnchoredPosition({55, 55});  // the group puts a child it places back
    Frames(1);
    ExpectCorners(b, {360, 640 - 60}, {460, 640});

    auto* c = MakeRect("c", column, {0, 0}, {100, 20});
    c->transform()->SetSiblingIndex(0);
    Frames(1);
    ExpectCorners(b, {360, 640 - 90}, {460, 640 - 30});

    // A label fitted to its text grows with a longer text.
    auto* label = MakeRect("label", root, {0, 0}, {10, 10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetWrap(false);
    text->SetText("ab");
    label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frames(1);
    const float shortWidth = label->rect().width;
    text->SetText("abababab");
    Frames(1);
    EXPECT_GT(label->rect().width, shortWidth * 2);

    // Turning the parent moves the child's corners at once, without a layout pass.
    column->SetLocalEulerAngles({0, 0, 90});
    glm::vec3 corners[4];
    b->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 360 + 90, 1e-3);
    EXPECT_NEAR(corners[0].y, 640, 1e-3);
}

}  // namespace

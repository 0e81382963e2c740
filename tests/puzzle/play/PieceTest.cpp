// A piece's geometry and look: label at the area centroid, label size and legibility, placement on
// the board, outline widths by zoom, and the board-wide outline store.
#include <cmath>

#include "PlayFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "puzzle/GLLineRenderer.h"

namespace playtest {
namespace {

class PieceTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Build();
    }
    UIPoly* Make(const std::string& path, int index = 7, bool number = true, bool gl = true) {
        return UIPoly::Create(board()->mPolyListParent, path, {1, 0, 0, 1}, index, number, gl, board());
    }
};

TEST_F(PieceTest, LabelSitsAtTheAreaCentroidWhateverTheWinding) {
    struct Case {
        const char* path;
        glm::vec2 centroidFromFirst;  // relative to the first vertex, picture orientation
    } cases[] = {
        {"M0,0L10,0L0,10", {10 / 3.0f, 10 / 3.0f}},
        {"M0,0L0,10L10,0", {10 / 3.0f, 10 / 3.0f}},
        {"M100,200L110,200L100,210", {10 / 3.0f, 10 / 3.0f}},
        {"M10,0L0,10L0,0", {-20 / 3.0f, 10 / 3.0f}},
    };
    for (const auto& c : cases) {
        UIPoly* p = Make(c.path);
        EXPECT_NEAR(p->centroid().x, c.centroidFromFirst.x, 1e-4) << c.path;
        EXPECT_NEAR(p->centroid().y, c.centroidFromFirst.y, 1e-4) << c.path;
        // On the board the label is at the centroid's picture point: x − 256, 320 − y.
        const glm::vec2 first = PolyData::ParsePath(std::string("k@") + c.path).points[0];
        const glm::vec3 label = p->GetCenterPosition();
        EXPECT_NEAR(label.x, first.x + c.centroidFromFirst.x - 256, 1e-3) << c.path;
        EXPECT_NEAR(label.y, 320 - (first.y + c.centroidFromFirst.y), 1e-3) << c.path;
    }
}

TEST_F(PieceTest, PicturePointsLandOnTheBoardWithYTurnedUp) {
    UIPoly* p = Make("M256,320L300,320L300,400");
    ASSERT_EQ(p->glPoints.size(), 3u);
    EXPECT_EQ(p->glPoints[0], glm::vec2(0, 0));
    EXPECT_EQ(p->glPoints[1], glm::vec2(44, 0));
    EXPECT_EQ(p->glPoints[2], glm::vec2(44, -80));
    EXPECT_EQ(p->boundsSize(), glm::vec2(44, 80));
    // At factor 2 every picture point scales about the picture's (256, 320).
    p->Draw(2, true);
    EXPECT_EQ(p->glPoints[2], glm::vec2(88, -160));
    EXPECT_EQ(p->svgPath(), "L0,0L88,0L88,160Z");
}

TEST_F(PieceTest, LabelSizeAndLegibilityFollowTheNearestEdge) {
    // A square around its centroid: every probe meets an edge 37.5 units away.
    UIPoly* p = Make("M100,100L175,100L175,175L100,175", 7);
    EXPECT_FLOAT_EQ(p->numberVisibleScale, 0.25f);
    EXPECT_EQ(p->mText->fontSize(), 200);
    p->Draw(2, true);
    EXPECT_EQ(p->mText->fontSize(), 400);  // ceil(min(200, 750) · f)
    // Two digits halve the room per digit.
    UIPoly* q = Make("M100,100L175,100L175,175L100,175", 12);
    EXPECT_FLOAT_EQ(q->numberVisibleScale, 0.5f);
    EXPECT_EQ(q->mText->fontSize(), 200);
    // Nothing within the probes' 360 units: the defaults stay.
    UIPoly* big = Make("M-1000,-1000L2000,-1000L2000,2000L-1000,2000", 3);
    EXPECT_FLOAT_EQ(big->numberVisibleScale, 1.2f);
    EXPECT_EQ(big->mText->fontSize(), static_cast<int>(UIPoly::DEFAULT_FONT_SIZE));
}

TEST_F(PieceTest, DrawAtTheSameFactorBuildsTheFillOnce) {
    UIPoly* p = Make("M0,0L10,0L0,10");
    p->Draw(1, true);
    p->Draw(1, true);
    EXPECT_EQ(p->fillBuilds(), 1);
    p->Draw(3, true);
    EXPECT_EQ(p->fillBuilds(), 2);
    ASSERT_TRUE(p->Mesh->mesh());
    const auto [lo, hi] = p->Mesh->mesh()->Bounds();
    EXPECT_FLOAT_EQ(hi.x - lo.x, 30);
}

TEST_F(PieceTest, OutlineWidthOnShowDependsOnTheZoom) {
    struct Case {
        float zoom, before, after;
    } cases[] = {
        {1, 2.0f, 0.8f},   {1, 0.5f, 0.5f},  {5, 0.3f, 0.8f},  {5.5f, 0.8f, 0.4f},
        {15, 0.2f, 0.2f},  {20, 0.4f, 0.2f}, {20, 0.1f, 0.1f},
    };
    UIPoly* p = Make("M0,0L10,0L0,10", 1, false, false);
    for (const auto& c : cases) {
        board()->cameraViewScale = c.zoom;
        p->ChangeLine({0, 0, 0, 1}, c.before, -1);
        p->ActiveStroke(true);
        EXPECT_FLOAT_EQ(p->Stroke->startWidth(), c.after) << "zoom " << c.zoom << " width " << c.before;
        EXPECT_FLOAT_EQ(p->Stroke->endWidth(), c.after);
        EXPECT_TRUE(p->Stroke->enabled());
    }
}

TEST_F(PieceTest, BoardOutlinesAreKeptOnePerIndex) {
    GLLineRenderer* lines = board()->glLineRenderer;
    lines->AddPolygon(4, {{0, 0}, {1, 0}, {1, 1}});
    lines->AddPolygon(4, {{5, 5}, {6, 5}, {6, 6}, {5, 6}});
    ASSERT_EQ(lines->polygons.count(4), 1u);
    EXPECT_EQ(lines->polygons.at(4).size(), 4u);
    lines->isDraw = true;
    lines->OnDraw();
    ASSERT_EQ(lines->segments().size(), 4u);  // three edges and the closing one
    EXPECT_EQ(lines->segments().back().a, glm::vec2(5, 6));
    EXPECT_EQ(lines->segments().back().b, glm::vec2(5, 5));
    // A board piece registers its outline when shown and takes it away when hidden.
    UIPoly* p = Make("M0,0L10,0L0,10", 9);
    p->ActiveStroke(false);
    EXPECT_EQ(lines->polygons.count(9), 0u);
    p->ActiveStroke(true);
    EXPECT_EQ(lines->polygons.at(9), p->glPoints);
}

TEST_F(PieceTest, AnEdgeNeighbouringOutlinesShareIsCollectedOnce) {
    // Two triangles of a square, the diagonal shared (walked the other way round by the second),
    // beside a third that only touches a corner.
    GLLineRenderer* lines = board()->glLineRenderer;
    lines->isDraw = true;
    lines->AddPolygon(1, {{0, 0}, {10, 0}, {10, 10}});
    lines->AddPolygon(2, {{10, 10}, {0, 10}, {0, 0}});
    lines->AddPolygon(3, {{10, 10}, {20, 10}, {20, 20}});
    lines->OnDraw();
    EXPECT_EQ(lines->segments().size(), 3u + 2u + 3u);
    auto has = [&](glm::vec2 a, glm::vec2 b) {
        for (const auto& s : lines->segments())
            if ((s.a == a && s.b == b) || (s.a == b && s.b == a)) return true;
        return false;
    };
    EXPECT_TRUE(has({0, 0}, {10, 10})) << "the diagonal is still drawn";
    // Once the first is placed, the second keeps the whole of its outline.
    lines->RemovePolygon(1);
    lines->OnDraw();
    EXPECT_EQ(lines->segments().size(), 3u + 3u);
    EXPECT_TRUE(has({0, 0}, {10, 10}));
    EXPECT_FALSE(has({0, 0}, {10, 0}));
}

TEST_F(PieceTest, DarkPiecesGetWhiteNumbers) {
    UIPoly* dark = UIPoly::Create(board()->mPolyListParent, "M0,0L10,0L0,10", {0.1f, 0.1f, 0.3f, 1}, 1, true, true, board());
    UIPoly* light = UIPoly::Create(board()->mPolyListParent, "M0,0L10,0L0,10", {0.9f, 0.9f, 0.6f, 1}, 2, true, true, board());
    dark->SetNumberColor();
    light->SetNumberColor();
    EXPECT_TRUE(dark->isDark);
    EXPECT_EQ(dark->mText->color(), glm::vec4(1));
    EXPECT_FALSE(light->isDark);
    EXPECT_EQ(light->mText->color(), glm::vec4(0, 0, 0, 1));
}

TEST_F(PieceTest, OutlinesDrawnFollowThePiecesThatShowThem) {
    // The edges are collected once and kept: a piece that hides its outline (placed) must leave
    // the drawn set at the next frame, and one that shows it must join.
    UseGL();
    GLLineRenderer* lines = board()->glLineRenderer;
    lines->isDraw = true;
    UIPoly* a = Make("M0,0L10,0L0,10", 9);
    UIPoly* b = Make("M20,0L30,0L20,10", 10);
    a->ActiveStroke(true);
    b->ActiveStroke(true);
    auto drawsEdgeFrom = [&](UIPoly* p) {
        for (const auto& s : lines->segments())
            if (s.a == p->glPoints[0]) return true;
        return false;
    };
    engine::Engine::Step();
    const size_t shown = lines->segments().size();
    EXPECT_TRUE(drawsEdgeFrom(a));
    EXPECT_TRUE(drawsEdgeFrom(b));
    b->ActiveStroke(false);
    engine::Engine::Step();
    EXPECT_EQ(lines->segments().size(), shown - 3);
    EXPECT_FALSE(drawsEdgeFrom(b));
    EXPECT_TRUE(drawsEdgeFrom(a));
    engine::Engine::Step();  // nothing changed: the same edges
    EXPECT_EQ(lines->segments().size(), shown - 3);
    b->ActiveStroke(true);
    lines->isDraw = false;
    engine::Engine::Step();
    EXPECT_TRUE(lines->segments().empty()) << "outlines switched off";
    lines->isDraw = true;
    engine::Engine::Step();
    EXPECT_EQ(lines->segments().size(), shown);
}

}  // namespace
}  // namespace playtest

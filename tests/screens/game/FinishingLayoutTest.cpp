// The finishing layout of a picture: the watermark on the picture, the photo notice beside it and
// not over it, the way home during the repaint and the tap that skips the repaint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "puzzle/UIPoly.h"
#include "puzzle/UITipSaved.h"
#include "screens/game/GameFixture.h"
#include "support/SceneControl.h"

namespace {

using gametest::GameTest;
using gametest::GridPicture;

bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }

// (x1, y1, x2, y2) of an interface object on the screen.
glm::vec4 ScreenRect(engine::GameObject* go) {
    glm::vec3 c[4];
    static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(c);
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const glm::vec3& k : c) lo = glm::min(lo, glm::vec2(k)), hi = glm::max(hi, glm::vec2(k));
    return {lo.x, lo.y, hi.x, hi.y};
}

bool Inside(glm::vec4 inner, glm::vec4 outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.z <= outer.z && inner.w <= outer.w;
}

bool Overlap(glm::vec4 a, glm::vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

class FinishingTest : public GameTest {
protected:
    // A picture already finished in an earlier game, opened from the list.
    void OpenFinished(const std::string& name, int pieces) {
        WritePicture(name, GridPicture(pieces));
        Build();
        testsupport::Control()->SetCurrentLevel(name, Define::LevelType::normal);
        for (auto& [index, status] : testsupport::Control()->mCurrentDataLevel->polys) status = DataLevelSave::polyStatus::RIGHT;
        DataLevel::Instance()->SaveLevel(name, testsupport::Control()->mCurrentDataLevel);
        DataLevel::Instance()->SetFinishedLevel(name, true);
        testsupport::Control()->mCurrentDataLevel.reset();
        Open(name);
    }
};

struct ScreenSize {
    int w, h;
};

class FinishingAtSizeTest : public FinishingTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(FinishingAtSizeTest, TheWatermarkSitsOnThePictureAndThePhotoNoticeCoversNeither) {
    UseGL(GetParam().w, GetParam().h);
    OpenFinished("done", 4);
    ASSERT_TRUE(RunUntil([&] { return Shown(game()->mWaterMask); }, 900));
    Seconds(1.3f);  // the mark's fade and the save button
    ASSERT_TRUE(Shown(game()->mSaveButton));
    const glm::vec4 picture = board()->PictureScreenRect();
    const glm::vec4 mark = ScreenRect(game()->mWaterMask);
    EXPECT_TRUE(Inside(mark, picture)) << "mark " << mark.x << "," << mark.y << " " << mark.z << "," << mark.w
                                       << " picture " << picture.x << "," << picture.y << " " << picture.z << ","
                                       << picture.w;
    // Tucked into the picture's lower right corner.
    const glm::vec2 size(picture.z - picture.x, picture.w - picture.y);
    EXPECT_GT(mark.z, picture.z - 0.1f * size.x);
    EXPECT_LT(mark.y, picture.y + 0.1f * size.y);

    game()->SavePhoto();
    Frames(2);
    ASSERT_TRUE(testsupport::Control()->uiTipSave != nullptr);
    Seconds(0.4f);  // popped up
    engine::GameObject* panel = testsupport::Control()->uiTipSave->transform()->Find("Panel")->gameObject();
    const glm::vec4 notice = ScreenRect(panel);
    EXPECT_FALSE(Overlap(notice, picture)) << "notice top " << notice.w << ", picture bottom " << picture.y;
    EXPECT_FALSE(Overlap(notice, mark));
    EXPECT_FALSE(Overlap(notice, ScreenRect(game()->mSaveButton)));
    // It says where the photo went.
    ASSERT_NE(testsupport::Control()->uiTipSave->mSuccessText, nullptr);
    EXPECT_EQ(testsupport::Control()->uiTipSave->mSuccessText->text(), "Photo saved to\nGallery/album");
    if (const char* shots = std::getenv("POLY_SHOT_DIR"))
        engine::Screen::ReadPixels().SavePng(std::string(shots) + "/finishing_notice_" + std::to_string(GetParam().w) +
                                             "x" + std::to_string(GetParam().h) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FinishingAtSizeTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{480, 800}, ScreenSize{1080, 1920},
                                           ScreenSize{1440, 2960}, ScreenSize{1280, 720}, ScreenSize{800, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST_F(FinishingTest, AReopenedPictureHasItsWayHomeAtOnceAndATapSkipsTheRepaint) {
    const char* shots = std::getenv("POLY_SHOT_DIR");
    if (shots) UseGL();
    OpenFinished("big", 120);  // 40 pauses of the repaint: four seconds
    Seconds(0.3f);
    EXPECT_TRUE(Shown(game()->mTopComplete)) << "the home button is there before the repaint";
    ASSERT_TRUE(RunUntil([&] { return board()->isRepainting(); }, 120));
    EXPECT_FALSE(Shown(game()->mWaterMask));
    if (shots) {
        Seconds(0.5f);
        engine::Screen::ReadPixels().SavePng(std::string(shots) + "/reopened_repaint_home_720x1280.png");
    }

    const glm::vec4 picture = board()->PictureScreenRect();
    Click({picture.x + 40, picture.y + 40});
    EXPECT_FALSE(board()->isRepainting());
    EXPECT_TRUE(Shown(game()->mWaterMask)) << "the layout goes on as after a full repaint";
    for (UIPoly* p : board()->polyList) {
        ASSERT_TRUE(p->isMeshShown()) << p->index;
        EXPECT_FALSE(p->isStrokeShown()) << p->index;
    }
    Seconds(1.3f);
    EXPECT_TRUE(Shown(game()->mSaveButton));

    // A tap after the repaint changes nothing.
    Click(CenterOf(board()->gameObject()));
    EXPECT_TRUE(Shown(game()->mSaveButton));
}

// The finishing layout offers the next unfinished picture of the list the game came from, and
// takes the player there through the list.
TEST_F(FinishingTest, NextOpensTheNextUnfinishedPictureOfTheList) {
    UseGL();  // leaving takes the thumbnail snapshot
    for (const char* name : {"zzz1", "zzz2", "zzz3"}) WritePicture(name, GridPicture(4));
    Build();
    DataLevel::Instance()->SetFinishedLevel("zzz2", true);  // finished in an earlier game
    Open("zzz1");
    board()->AutoComplete();
    ASSERT_TRUE(RunUntil([&] { return Shown(game()->mSaveButton); }, 900));
    EXPECT_TRUE(Shown(game()->mNextButton));
    EXPECT_EQ(game()->NextPicture(), "zzz3");
    // Save and Next side by side, neither over the other.
    EXPECT_FALSE(Overlap(ScreenRect(game()->mSaveButton), ScreenRect(game()->mNextButton)));

    Click(CenterOf(game()->mNextButton));
    ASSERT_TRUE(RunUntil([&] { return testsupport::Control()->mCurrentDataLevel && testsupport::Control()->mCurrentDataLevel->fileName == "zzz3"; },
                         900));
    ASSERT_TRUE(RunUntil([&] { return game()->IsShow() && !parts.pictures->IsShow(); }, 600));
    Seconds(1);  // the playing bars come in
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel("zzz1"));
    EXPECT_TRUE(Shown(game()->mBottomNormal));
    EXPECT_FALSE(Shown(game()->mNextButton)) << "no next button while playing";
}

}  // namespace

// One game from the list to the end and back, headless with real GL and only pointer input: a tap
// on the card, every piece dragged from the tray to its place (the autoplay driver feeds the
// presses and moves a finger would), the finishing layout, the save button, the home button.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Transform.h"
#include "puzzle/DataLevel.h"
#include "puzzle/UITipSaved.h"
#include "screens/UIGuide.h"
#include "screens/game/GameFixture.h"
#include "support/SceneControl.h"

namespace {

using gametest::GameTest;
using gametest::GridPicture;

bool Shown(engine::GameObject* go) {
    return go && go->activeInHierarchy();
}

TEST_F(GameTest, OnePictureFromTheListToTheFinishedPhotoAndBack) {
    UseGL();
    WritePicture("aaagrid", GridPicture(6));
    Build();
    bool finished = false;
    Callback<> onFinished([&] { finished = true; });
    Messenger::AddListener(UIControl::GAME_FINISHED, onFinished);

    // The card of the picture (first in the list by its name), tapped.
    engine::GameObject* card = nullptr;
    for (const auto& item : parts.pictures->items)
        if (item.name == "aaagrid") card = item.rect->gameObject();
    ASSERT_NE(card, nullptr);
    Seconds(0.5f);  // the loading screen fades away first
    Click(CenterOf(card));
    ASSERT_TRUE(RunUntil([&] { return game()->IsShow() && !parts.pictures->IsShow(); }, 600));

    // The first game opens the guide over the board: its continue button turns the pages away.
    ASSERT_TRUE(RunUntil([&] { return testsupport::Control()->uiGuide != nullptr; }, 120));
    Seconds(0.5f);
    engine::GameObject* next = testsupport::Control()->uiGuide->transform()->Find("Panel/Continue")->gameObject();
    for (int i = 0; i < 3 && testsupport::Control()->uiGuide; ++i) {
        Click(CenterOf(next));
        Seconds(0.6f);
    }
    ASSERT_TRUE(testsupport::Control()->uiGuide == nullptr);

    // Every piece by pointer drags, until the board reports the picture finished.
    polypuzzle::Autoplay::Start([](const std::string&) {}, [](bool) {});
    ASSERT_TRUE(RunUntil([&] { return finished; }, 6000)) << "the picture was not finished";
    polypuzzle::Autoplay::Stop();
    Messenger::RemoveListener(UIControl::GAME_FINISHED, onFinished);
    EXPECT_TRUE(DataLevel::Instance()->isFinishedLevel("aaagrid"));

    // The finishing layout: bars swapped, repaint, watermark, then the save button.
    ASSERT_TRUE(RunUntil([&] { return Shown(game()->mSaveButton); }, 900));
    Seconds(0.5f);
    EXPECT_TRUE(Shown(game()->mWaterMask));
    EXPECT_TRUE(Shown(game()->mTopComplete));
    EXPECT_FALSE(Shown(game()->mBottomNormal));
    EXPECT_FALSE(Shown(game()->mPolyBarBg));

    Click(CenterOf(game()->mSaveButton));
    ASSERT_TRUE(RunUntil([&] { return !gallery->saved.empty(); }, 30));
    EXPECT_EQ(gallery->saved[0].album, "album");
    EXPECT_EQ(Events("picture_save"), std::vector<std::string>{"aaagrid"});
    ASSERT_TRUE(testsupport::Control()->uiTipSave != nullptr);
    EXPECT_TRUE(testsupport::Control()->uiTipSave->isShowSuccess);
    ASSERT_TRUE(RunUntil([&] { return testsupport::Control()->uiTipSave == nullptr; }, 240));

    // Home: the snapshot, the picture in My Works, the list again.
    Click(CenterOf(game()->mTopComplete->transform()->Find("Home")->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return parts.pictures->IsShow() && !game()->IsShow(); }, 300));
    EXPECT_TRUE(testsupport::Control()->mCurrentDataLevel == nullptr);
    EXPECT_TRUE(DataLevel::Instance()->isPlayed("aaagrid"));
    EXPECT_EQ(testsupport::Control()->mLevelsTimeStamp.count("aaagrid"), 1u);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "Uaaagrid.png"));
    EXPECT_TRUE(Events("poly_painted_0_5").empty());  // a finished picture reports no rest
    Frames(3);
    for (const auto& item : parts.pictures->items)
        if (item.name == "aaagrid") {
            EXPECT_TRUE(Shown(item.done));
        }
}

}  // namespace

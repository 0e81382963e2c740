// The game screen: opening from the list, the game start, the tray in batches, the switches and
// their tips, the finishing layout, the analytics buckets, the photo and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "adsdk/AdSdk.h"
#include "catalog/DataSetting.h"
#include "catalog/DataStatistics.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "common/GameEvents.h"
#include "common/Messenger.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "puzzle/ItemHint.h"
#include "puzzle/ItemsManager.h"
#include "puzzle/UITipSaved.h"
#include "support/FullDisk.h"
#include "screens/UIGuide.h"
#include "screens/UIHintFetch.h"
#include "screens/game/GameFixture.h"
#include "support/SceneControl.h"

namespace {

using gametest::GameTest;
using gametest::GridPicture;

// Plays the game screen from opening a picture to leaving it, and reads the outcome from the
// screen's objects, the recorded analytics events, the scripted gallery and the files in the data
// folder. Much of the screen's work is spread over frames, so the tests step with RunUntil,
// Seconds or Frames before they check; the picture_enter event is their sign that a game has
// really begun. Tests that take a snapshot or a photo call UseGL before Build. Events and saved
// data pile up within a test, so loops either clear them or count on from the pass before. The
// helper used throughout takes a null object as hidden and also asks whether the parents are
// active.
bool Shown(engine::GameObject* go) {
    return go && go->activeInHierarchy();
}

TEST_F(GameTest, OpeningFromTheListShowsTheWholePictureAndTheFirstGuide) {
    WritePicture("grid", GridPicture(9));
    Build();
    EXPECT_TRUE(parts.pictures->IsShow());
    EXPECT_FALSE(game()->IsShow());
    EXPECT_EQ(testsupport::Control()->mCurrentTopDialog(), parts.pictures);
    // The hints are handed out by the start sequence, before any picture is opened.
    EXPECT_EQ(ItemHint::Instance()->getCount(), UIControl::DEFAULT_HINT_COUNT);

    Open("grid");
    EXPECT_EQ(game()->polyButtons.size(), 9u);
    EXPECT_TRUE(Shown(game()->mTopNormal));
    EXPECT_TRUE(Shown(game()->mBottomNormal));
    EXPECT_FALSE(Shown(game()->mBottomComplete));
    EXPECT_FALSE(game()->isHintOn);
    EXPECT_TRUE(game()->isNumberOn);
    EXPECT_EQ(game()->mHintNumber->text(), "20");
    EXPECT_TRUE(testsupport::Control()->beginRenderLine);
    // 0.2 s after the bars are in: the start count, the event, the guide.
    ASSERT_TRUE(RunUntil([&] { return !Events("picture_enter").empty(); }, 120));
    // Comparing the whole list checks the name and also that the event was sent exactly once.
    EXPECT_EQ(Events("picture_enter"), std::vector<std::string>{"grid"});
    EXPECT_EQ(DataStatistics::Instance()->playTimes(), 1);
    ASSERT_TRUE(testsupport::Control()->uiGuide != nullptr);
    EXPECT_EQ(testsupport::Control()->mCurrentTopDialog(), testsupport::Control()->uiGuide.Get());
    // The camera stays on the whole picture, centred across the window, and no piece blinks.
    Frames(30);
    // The guide is still open here. Half a second of frames has passed in which a flight to a
    // piece would have changed the scale.
    EXPECT_FLOAT_EQ(board()->cameraViewScale, board()->boardCamera.HomeScale());
    const glm::vec4 picture = board()->PictureScreenRect();
    // The rectangle is left, lower, right, upper in window pixels, so the middle of x and z is the
    // picture's centre line, and w is its upper edge.
    EXPECT_NEAR((picture.x + picture.z) / 2, engine::Screen::width() / 2.0f, 1.0f);
    EXPECT_GE(picture.x, 0);
    EXPECT_LE(picture.w, engine::Screen::height());
    EXPECT_FALSE(board()->isHintActive);
}

// The flight to the first piece left waits for the player: switching the hint on brings it.
TEST_F(GameTest, TheHintSwitchFliesToTheFirstPieceLeftAndBlinksIt) {
    WritePicture("grid", GridPicture(9));
    DataStatistics::Instance()->StartGame();  // not the first game: no guide over the board
    Build();
    Open("grid");
    ASSERT_TRUE(RunUntil([&] { return !Events("picture_enter").empty(); }, 120));
    // Painting piece 1 by message makes piece 2 the first one left. Without it the flight would go
    // to piece 1 and would not show that painted pieces are passed over.
    Messenger::Broadcast(GameEvent::GAME_PAINT_POLY, board()->GetPolyByIndex(1));
    game()->ToggleHint("");
    ASSERT_TRUE(game()->isHintOn);
    // Forty frames, two thirds of a second, for the camera to arrive before its focus is compared.
    Frames(40);
    UIPoly* second = board()->GetPolyByIndex(2);
    const glm::vec2 focus = board()->boardCamera.Focus();
    EXPECT_NEAR(focus.x, second->GetCenterPosition().x, 1.0f);
    EXPECT_NEAR(focus.y, second->GetCenterPosition().y, 1.0f);
    EXPECT_GE(board()->cameraViewScale, board()->minMatchScale);
    EXPECT_TRUE(board()->isHintActive);
}

TEST_F(GameTest, TheTrayIsBuiltInBatchesOfAHundredEachAfterAFrameEnd) {
    WritePicture("many", GridPicture(250));
    Build();
    // Started by hand and not with Open, which steps frames until the screen shows and would run
    // past the batches to be counted.
    testsupport::Control()->SetCurrentLevel("many", Define::LevelType::normal);
    testsupport::Control()->PreStartGame(nullptr, Define::GameMode::normal);
    std::vector<size_t> counts;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // Sampled after every single frame, since one batch lasts only until the next frame.
        counts.push_back(game()->polyButtons.size());
    }
    // One frame per batch: 100, then 200, then all 250.
    const std::vector<size_t> batches = {100, 200, 250};
    for (size_t b : batches) EXPECT_EQ(std::count(counts.begin(), counts.end(), b) >= 1, true) << b;
    const auto first100 = std::find(counts.begin(), counts.end(), 100u);
    // Has to stop the test here, because the next lines read the entries after the one found. They
    // show that the batches come in consecutive frames; the loop above only shows that each count
    // turned up.
    ASSERT_NE(first100, counts.end());
    EXPECT_EQ(*(first100 + 1), 200u);
    EXPECT_EQ(*(first100 + 2), 250u);
}

TEST_F(GameTest, TheHintSwitchWithNoHintsOffersTheDialogAndStaysOff) {
    WritePicture("grid", GridPicture(4));
    Build();
    Open("grid");
    // Takes away more than the 20 hints there are. The count stops at zero and does not go to -80,
    // which is why adding 3 further down shows "3".
    ItemHint::Instance()->ReduceCount(100);
    EXPECT_TRUE(Shown(game()->mHintAdd));
    EXPECT_FALSE(Shown(game()->mHintCounter));
    game()->ToggleHint("");
    // With nothing to spend, the switch opens the dialog that offers hints and leaves its own
    // state alone.
    EXPECT_TRUE(testsupport::Control()->uiHintFetch != nullptr);
    EXPECT_FALSE(game()->isHintOn);
    EXPECT_FALSE(Shown(game()->mHintOn));

    // With hints the switch turns on and its tip comes and goes.
    ItemHint::Instance()->AddCount(3);
    EXPECT_EQ(game()->mHintNumber->text(), "3");
    game()->ToggleHint("");
    EXPECT_TRUE(game()->isHintOn);
    EXPECT_TRUE(Shown(game()->mHintOn));
    EXPECT_TRUE(Shown(game()->mHintTips));
    // The tip goes away by itself while the hint stays on, which is why the next toggle turns it
    // off.
    Seconds(2.6f);
    EXPECT_FALSE(Shown(game()->mHintTips));
    game()->ToggleHint("");
    EXPECT_FALSE(game()->isHintOn);
}

TEST_F(GameTest, NumberMusicAndZoomSwitchesReportAndApply) {
    WritePicture("grid", GridPicture(4));
    Build();
    Open("grid");
    game()->ToggleNumber();
    EXPECT_FALSE(game()->isNumberOn);
    // Only switching on brings the tip; switching off shows none.
    EXPECT_FALSE(Shown(game()->mNumberTips));
    game()->ToggleNumber();
    EXPECT_TRUE(game()->isNumberOn);
    EXPECT_TRUE(Shown(game()->mNumberTips));
    EXPECT_EQ(Events("item_number_off"), std::vector<std::string>{"grid"});
    EXPECT_EQ(Events("item_number_on"), std::vector<std::string>{"grid"});

    // The starting value is read and not assumed, because it decides which of the two events the
    // toggle must send.
    const bool music = DataSetting::Instance()->GetMusic();
    game()->ToggleSound();
    EXPECT_EQ(DataSetting::Instance()->GetMusic(), !music);
    EXPECT_EQ(game()->isMusicOn, !music);
    EXPECT_EQ(Events(music ? "item_music_off" : "item_music_on"), std::vector<std::string>{"grid"});

    // Puts the zoom in a known state so that the first toggle zooms out. This call sends no event:
    // the two item_zoom events counted at the end belong to the two toggles.
    game()->SetZoom(false);
    game()->ToggleZoom();
    EXPECT_TRUE(game()->isZoomOut);
    EXPECT_TRUE(Shown(game()->mZoomOut));
    // The camera needs time to travel, so the scale is compared after a wait and with a small
    // tolerance.
    Seconds(0.4f);
    EXPECT_NEAR(board()->cameraViewScale, board()->minMatchScale, 0.05f);
    game()->ToggleZoom();
    EXPECT_FALSE(game()->isZoomOut);
    EXPECT_EQ(Events("item_zoom").size(), 2u);
}

// The number switch speaks for the tray too; in a picture without numbers it is not there.
TEST_F(GameTest, TheNumberSwitchGovernsTheTraysNumbersAndIsGoneWithoutNumbers) {
    UseGL();  // leaving takes the thumbnail snapshot
    WritePicture("grid", GridPicture(6));
    Build();
    // Asks whether each number label itself is switched on, so the answer does not change when the
    // bar or a button around it is hidden.
    auto trayNumbersShown = [&] {
        int shown = 0;
        for (UIPolyButton* b : game()->polyButtons) shown += b->mIndex->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    };
    // Both modes run in the same scene, so the second pass also shows that nothing is carried over
    // from the first. Events are not cleared in between, hence the wait for one picture_enter in
    // the first pass and two in the second.
    for (const Define::GameMode mode : {Define::GameMode::normal, Define::GameMode::noNumber}) {
        const bool numbers = mode == Define::GameMode::normal;
        SCOPED_TRACE(numbers ? "normal" : "no numbers");
        testsupport::Control()->SetCurrentLevel("grid", Define::LevelType::normal);
        // Opened as a list opens it, without the thumbnail's flight.
        testsupport::Control()->PreStartGame(
            [this] {
                // What the list does when it opens a picture: the game is made its son dialog, and
                // the list then closes without animation.
                parts.pictures->SetSonDialog(game());
                parts.pictures->Close(false);
            },
            mode);
        ASSERT_TRUE(RunUntil([&] { return game()->IsShow() && !parts.pictures->IsShow(); }));
        // The game has started (the first one opens the guide, closed here).
        ASSERT_TRUE(RunUntil([&] { return Events("picture_enter").size() == (numbers ? 1u : 2u); }));
        if (testsupport::Control()->uiGuide) testsupport::Control()->uiGuide->Close(false);
        Frames(2);
        // Without numbers the switch itself is gone, and none of the 6 tray buttons shows a label.
        EXPECT_EQ(Shown(game()->mNumberItem), numbers);
        EXPECT_EQ(trayNumbersShown(), numbers ? 6 : 0);
        if (numbers) {
            game()->ToggleNumber();
            EXPECT_FALSE(game()->isNumberOn);
            EXPECT_EQ(trayNumbersShown(), 0);
            // A piece lifted and let go beside its place comes back without its number.
            UIPolyButton* b = game()->polyButtons[0];
            // Taken once before the lift, since the button moves along with the pointer; the steps
            // below are measured from this fixed point.
            const glm::vec2 c = CenterOf(b->gameObject());
            Feed([c] {
                engine::Input::SetMousePosition(c);
                engine::Input::PressMouse(0);
            });
            // Four frames of 40 pixels each end 160 pixels above the start: far enough to lift the
            // piece out of the tray.
            for (int i = 1; i <= 4; ++i) Feed([c, i] { engine::Input::SetMousePosition(c + glm::vec2(0, 40.0f * i)); });
            Frames(2);
            // Without this check a press that never became a drag would pass everything below, as
            // the piece would simply have stayed in the tray.
            ASSERT_TRUE(b->isDragging);
            Feed([] { engine::Input::ReleaseMouse(0); });
            Seconds(0.5f);
            // Being a child of the bar again means that the piece flew back and was not placed.
            EXPECT_EQ(b->transform()->parent(), game()->mBar->transform());
            EXPECT_EQ(trayNumbersShown(), 0);
            // Switched on again, which also leaves the numbers on for the next pass.
            game()->ToggleNumber();
            EXPECT_EQ(trayNumbersShown(), 6);
        }
        game()->ExitGame();
        // The next pass opens the same picture, so the leave has to be over first.
        ASSERT_TRUE(RunUntil([&] { return !game()->IsShow(); }));
        Frames(2);
    }
}

TEST_F(GameTest, RestSharesFallIntoTheirBuckets) {
    struct Case {
        float rest;
        const char* id;
    };
    // The input is the share still left, while the names give the share painted: 0.8 left is 20 %
    // painted and falls into 5_20. A value on a bound belongs to the lower bucket, as 0.95 does
    // with 0_5 and 0.05 with 50_95. With nothing left the last bucket is still 95_99.
    const Case cases[] = {{1.0f, "poly_painted_0_5"},    {0.95f, "poly_painted_0_5"},
                          {0.8f, "poly_painted_5_20"},   {0.5f, "poly_painted_20_50"},
                          {0.05f, "poly_painted_50_95"}, {0.049f, "poly_painted_95_99"},
                          {0.0f, "poly_painted_95_99"}};
    for (const Case& c : cases) {
        // Cleared for each case, so that a size of one means this call sent exactly one event.
        events->events.clear();
        UIGame::SendRestPolyToUmeng("pic", c.rest);
        ASSERT_EQ(events->events.size(), 1u) << c.rest;
        EXPECT_EQ(events->events[0].id, c.id) << c.rest;
        EXPECT_EQ(events->events[0].value, "pic");
    }
}

TEST_F(GameTest, ThePhotoNameRunsTheDateDigitsTogether) {
    // No part is padded with zeros: 2024, 1, 5, 9, 3 and 7 run together as 202415937.
    EXPECT_EQ(UIGame::PhotoFileName(2024, 1, 5, 9, 3, 7), "camera_image202415937.png");
    EXPECT_EQ(UIGame::PhotoFileName(2025, 12, 31, 23, 59, 0), "camera_image2025123123590.png");
}

TEST_F(GameTest, AFinishedPictureOpensOnTheFinishingBarsWithoutAHint) {
    WritePicture("done", GridPicture(4));
    Build();
    testsupport::Control()->SetCurrentLevel("done", Define::LevelType::normal);
    // Builds the state an earlier game would have left: every piece right, the record saved and
    // the finished mark set, which is stored apart from the pieces.
    for (auto& [index, status] : testsupport::Control()->mCurrentDataLevel->polys)
        status = DataLevelSave::polyStatus::RIGHT;
    DataLevel::Instance()->SaveLevel("done", testsupport::Control()->mCurrentDataLevel);
    DataLevel::Instance()->SetFinishedLevel("done", true);
    // Drops the record in use, so that Open has to load the saved one.
    testsupport::Control()->mCurrentDataLevel.reset();

    Open("done");
    Seconds(0.6f);
    EXPECT_TRUE(Shown(game()->mBottomComplete));
    EXPECT_FALSE(Shown(game()->mBottomNormal));
    EXPECT_FALSE(Shown(game()->mPolyBarBg));
    EXPECT_FALSE(board()->isHintActive);
    EXPECT_FALSE(OndrelSDK::AdSdk::Instance()->showBanner);
    // Looking at a finished picture is not reported as entering a game.
    EXPECT_TRUE(Events("picture_enter").empty());
    // The repaint ends in the watermark, and a little later the save button.
    ASSERT_TRUE(RunUntil([&] { return Shown(game()->mWaterMask); }, 900));
    // The mark fades in first and the save button follows, so the button is checked only after
    // this wait.
    Seconds(1.3f);
    EXPECT_TRUE(Shown(game()->mSaveButton));
    EXPECT_TRUE(Shown(game()->mTopComplete));
}

// Escape on a desktop, the back key on a phone: a pop-up over the game closes first, then the
// game is left as its back button leaves it.
TEST_F(GameTest, TheBackKeyClosesAPopUpOverTheGameThenLeavesTheGame) {
    UseGL();  // leaving takes the thumbnail snapshot
    WritePicture("grid", GridPicture(4));
    Build();
    for (const engine::PlatformKind platform : {engine::PlatformKind::Other, engine::PlatformKind::Android}) {
        SCOPED_TRACE(platform == engine::PlatformKind::Other ? "desktop" : "phone");
        engine::Application::SetPlatform(platform);
        Open("grid");
        ASSERT_TRUE(RunUntil([&] { return !Events("picture_enter").empty(); }, 120));
        // Only the first game opens the guide. It has to go, or the back key would find it on top
        // besides the option dialog opened next.
        if (testsupport::Control()->uiGuide) {
            testsupport::Control()->uiGuide->Close(false);
            Frames(1);
        }
        testsupport::Control()->ShowOption();
        Frames(1);
        PressBack();
        // Leaves the pop-up time to close. The checks after it make sure that the same press did
        // not leave the game as well.
        Seconds(0.5f);
        EXPECT_TRUE(testsupport::Control()->uiOption == nullptr);
        EXPECT_TRUE(game()->IsShow());
        EXPECT_TRUE(testsupport::Control()->mCurrentDataLevel != nullptr);
        PressBack();
        // The second press finds nothing on top of the game and leaves it for the list.
        ASSERT_TRUE(RunUntil([&] { return parts.pictures->IsShow() && !game()->IsShow(); }, 300));
        EXPECT_TRUE(testsupport::Control()->mCurrentDataLevel == nullptr);
        Seconds(1.5f);  // the picture's flight back into the list
    }
}

// The photo of the picture handed to the gallery, by platform.
TEST_F(GameTest, SavingThePhotoFollowsThePermissionOfEachPlatform) {
    struct Case {
        const char* name;
        engine::PlatformKind platform;
        // In order: whether the permission is held beforehand, what the player answers when asked,
        // and what the gallery reports after a save.
        bool granted, allow, galleryAnswer;
        bool saved;
        int tip;  // -1 none, 0 failure, 1 success
        const char* event;
    };
    // Only a denied request on Android keeps the photo from the gallery and shows the failure tip.
    // On iOS the photo is handed over before the refusal is known, so it counts as saved, yet no
    // tip appears.
    const Case cases[] = {
        {"desktop", engine::PlatformKind::Other, true, true, true, true, 1, nullptr},
        {"android granted", engine::PlatformKind::Android, true, true, true, true, 1, nullptr},
        {"android allows", engine::PlatformKind::Android, false, true, true, true, 1, "permission_accept"},
        {"android denies", engine::PlatformKind::Android, false, false, true, false, 0, "permission_reject"},
        {"ios allowed", engine::PlatformKind::IOS, true, true, true, true, 1, nullptr},
        {"ios refused", engine::PlatformKind::IOS, true, true, false, true, -1, nullptr},
    };
    UseGL();
    WritePicture("grid", GridPicture(4));
    Build();
    Open("grid");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen stays open through all cases, so platform, gallery answers, saved photos,
        // events and log are set afresh before each photo.
        engine::Application::SetPlatform(c.platform);
        gallery->granted = c.granted;
        gallery->allowOnRequest = c.allow;
        gallery->saveReportsGranted = c.galleryAnswer;
        gallery->saved.clear();
        events->events.clear();
        log.Clear();
        game()->SavePhoto();
        Frames(2);
        // Sent once per attempt, also when the permission is denied.
        EXPECT_EQ(Events("picture_save").size(), 1u);
        // Stops the test on a mismatch, since the first saved photo is read right below.
        ASSERT_EQ(gallery->saved.size(), c.saved ? 1u : 0u);
        if (c.saved) {
            EXPECT_EQ(gallery->saved[0].album, "album");
            const std::string& file = gallery->saved[0].fileName;
            // Searching backwards from position 0 can match only at the very start, so this tests
            // the prefix.
            EXPECT_EQ(file.rfind("camera_image", 0), 0u);
            EXPECT_TRUE(log.Contains("mosalo: save photo" + file));
            // Decoding the bytes proves that a complete PNG was handed over, and gives its real
            // size.
            const engine::Image png = engine::Image::DecodePng(gallery->saved[0].png);
            EXPECT_EQ(png.width(), 1024);  // drawn off-screen, larger than the 720-pixel window
            EXPECT_EQ(png.height(), 1024);
        }
        if (c.event) {
            // Both events belong to the permission request, so they are expected only where
            // Android did not hold the permission yet.
            EXPECT_EQ(Events(c.event), std::vector<std::string>{"WRITE_EXTERNAL_STORAGE"});
        }
        if (c.tip < 0) {
            EXPECT_TRUE(testsupport::Control()->uiTipSave == nullptr);
        } else {
            ASSERT_TRUE(testsupport::Control()->uiTipSave != nullptr);
            EXPECT_EQ(testsupport::Control()->uiTipSave->isShowSuccess, c.tip == 1);
            // Waiting for the tip to go also keeps it from being taken for the tip of the next
            // case.
            ASSERT_TRUE(RunUntil([&] { return testsupport::Control()->uiTipSave == nullptr; }, 240));  // closes by itself
        }
    }
}

TEST_F(GameTest, LeavingTakesTheSnapshotAndComesBackToTheList) {
    UseGL();
    WritePicture("grid", GridPicture(4));
    Build();
    Open("grid");
    std::vector<std::string> updates;
    Callback<std::string> onUpdate([&](std::string name) { updates.push_back(name); });
    Messenger::AddListener(UIControl::GAME_POLY_UPDATE, onUpdate);

    game()->ExitGame();
    // If the second call counted, the update and the painted share checked below would each appear
    // twice.
    game()->ExitGame();  // a second tap while the bars leave changes nothing
    ASSERT_TRUE(RunUntil([&] { return parts.pictures->IsShow() && !game()->IsShow(); }, 300));
    Messenger::RemoveListener(UIControl::GAME_POLY_UPDATE, onUpdate);
    EXPECT_EQ(updates, std::vector<std::string>{"grid"});
    EXPECT_TRUE(testsupport::Control()->mCurrentDataLevel == nullptr);
    EXPECT_TRUE(game()->polyButtons.empty());
    EXPECT_FALSE(testsupport::Control()->beginRenderLine);
    // Nothing was painted, so the share left is 1.0, which falls into the first bucket.
    EXPECT_EQ(Events("poly_painted_0_5"), std::vector<std::string>{"grid"});
    // Nothing was placed: no time stamp and no My Works entry, but the thumbnail was written.
    EXPECT_TRUE(testsupport::Control()->mLevelsTimeStamp.empty());
    EXPECT_FALSE(DataLevel::Instance()->isPlayed("grid"));
    // The thumbnail lies in the data folder under the picture's name with a U in front.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "Ugrid.png"));
    EXPECT_TRUE(log.ContainsSubstring("AdSdk ShowSmartInterstitial"));
}

// A disk that takes nothing when the player leaves: the thumbnail cannot be written, yet the game
// is left and the picture is in My Works; the older thumbnail stays whole, and the player is told
// that progress cannot be saved.
TEST_F(GameTest, LeavingWorksWhenTheDiskTakesNothing) {
    UseGL();
    WritePicture("grid", GridPicture(4));
    Build();
    Open("grid");
    // One painted piece makes this leave count as played, so the picture has to appear in My Works
    // afterwards.
    board()->OnTargetPolyPainted(board()->GetPolyByIndex(1));
    const std::string thumbnail = (data.path() / "Ugrid.png").string();
    // Only 4 pixels wide, so the width read at the end tells this older thumbnail from a new one.
    // It is written while the disk still accepts data.
    engine::Image(4, 4, glm::u8vec4(1, 2, 3, 255)).SavePng(thumbnail);
    {
        // Lives only inside these braces: the leave happens on the full disk, and the checks after
        // them run with normal writing again.
        testsupport::FullDisk full;
        game()->ExitGame();
        ASSERT_TRUE(RunUntil([&] { return parts.pictures->IsShow() && !game()->IsShow(); }, 300))
            << "the player could not leave the picture";
        EXPECT_TRUE(testsupport::Control()->uiTipNotSaved != nullptr) << "the player was not told";
    }
    EXPECT_TRUE(testsupport::Control()->mCurrentDataLevel == nullptr);
    // The played mark must hold even though the disk took nothing during the leave.
    EXPECT_TRUE(DataLevel::Instance()->isPlayed("grid"));
    EXPECT_EQ(engine::Image::LoadFile(thumbnail).width(), 4) << "the older thumbnail was lost";
    EXPECT_TRUE(log.ContainsSubstring("the thumbnail is not saved"));
}

}  // namespace

// The screen controller: the start of the main scene, camera distances and drags, leaving a game,
// the pop-up openers and the white list.
#include <gtest/gtest.h>

#include "adsdk/AdSdk.h"
#include "catalog/DataSetting.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/io/Assets.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "puzzle/ItemsManager.h"
#include "screens/UIGuide.h"
#include "screens/UIHintGuide.h"
#include "screens/UIOption.h"
#include "screens/UIPopup.h"
#include "screens/game/GameFixture.h"

namespace {

using gametest::GameTest;
using gametest::GridPicture;

// Exercises the global gUIControl in a scene that is built either whole, through Build or
// BuildMainScene, or piece by piece when a test needs the state before the first frame. Tests call
// the controller directly, step frames or seconds so that starts and closing animations can run,
// then look at the screens, the stored data and the ad SDK. The controller has to exist before
// AddMusic is called, since the source is attached to its game object. Pop-ups are followed
// through the controller's own references, which become null once a pop-up has closed.
class ControlTest : public GameTest {
protected:
    // The background music the main scene puts on the controller.
    engine::AudioSource* AddMusic() {
        auto* music = gUIControl->gameObject()->AddComponent<engine::AudioSource>();
        music->loop = true;
        music->clip =
            engine::AudioClip::LoadFile(engine::Assets::ResolvePath("Sound/Background01.mp3", {""}));
        gUIControl->mMusic = music;
        return music;
    }
};

TEST_F(ControlTest, TheStartLeavesOnlyTheListShownAndEnablesHints) {
    // The picture file is written before the list is built, so the list can find it.
    WritePicture("grid", GridPicture(4));
    // The cast assigns just the base part of parts. The fields that parts adds to it are filled by
    // the following lines, in order: the canvas must exist before its rect is taken, and the rect
    // before screens and the loading screen are built inside it.
    static_cast<polypuzzle::GameSceneParts&>(parts) = polypuzzle::BuildGameSceneParts();
    polypuzzle::RegisterMainSceneTemplates();
    parts.canvasRect = static_cast<engine::RectTransform*>(parts.canvas->transform());
    polypuzzle::CompleteGameScreen(parts.game);
    parts.screens = polypuzzle::style::Fill("Screens", parts.canvasRect);
    polypuzzle::BuildPictureList(parts);
    parts.loading = polypuzzle::BuildLoadingScreen(parts.canvasRect);
    gUIControl->uiLoading = parts.loading;
    DataSetting::Instance()->SetMusic(true);
    engine::AudioSource* music = AddMusic();
    EXPECT_TRUE(game()->IsShow());  // as the scene was built

    // A single frame is enough for the controller's start to run: it hides the game screen, makes
    // the list the top dialog, gives the hints and starts the music.
    Frames(1);
    EXPECT_FALSE(game()->IsShow());
    EXPECT_TRUE(parts.pictures->IsShow());
    EXPECT_EQ(gUIControl->mCurrentTopDialog(), parts.pictures);
    EXPECT_TRUE(ItemsManager::Instance()->hintEnabled);
    EXPECT_EQ(ItemsManager::Instance()->GetData()->hintCount, 20);
    EXPECT_TRUE(music->isPlaying());
    // The loading screen fades out.
    EXPECT_TRUE(parts.loading->IsShow());
    Seconds(0.5f);
    EXPECT_FALSE(parts.loading->IsShow());
    EXPECT_NEAR(gUIControl->originFocalDist, -1108.5f, 0.1f);
}

TEST_F(ControlTest, CameraDistancesAndDragsFollowTheZoom) {
    Build();
    gUIControl->gameCamera->SetFieldOfView(60);
    // The distance is negative because the camera stands on the negative z side looking at the
    // board. The scale divides it, so 2 gives -554.25.
    EXPECT_NEAR(gUIControl->GetCameraDistanceByScale(1), -1108.5f, 0.1f);
    EXPECT_NEAR(gUIControl->GetCameraDistanceByScale(2), -1108.5f / 2, 0.1f);

    gUIControl->ResetCamera();
    engine::Transform* cam = gUIControl->gameCamera->transform();
    EXPECT_EQ(cam->position(), glm::vec3(0, 0, gUIControl->originFocalDist));
    // At half the home distance a drag of 10 moves the camera by half as much.
    gUIControl->ZoomCamera(2);
    gUIControl->MoveCamera({10, 0, 0});
    // The camera moves against the drag, and the zoom of 2 halves it: -10 / 2 = -5. The drag
    // leaves z at the zoomed distance.
    EXPECT_NEAR(cam->position().x, -5, 1e-3);
    EXPECT_NEAR(cam->position().z, gUIControl->originFocalDist / 2, 1e-3);

    struct Case {
        float scale;
        int bucket;
    };
    // The upper bounds belong to the lower bucket: 5 is still 0 and 15 is still 1, while 5.5 and
    // 16 fall into the next one.
    for (Case c : {Case{1, 0}, Case{5, 0}, Case{5.5f, 1}, Case{15, 1}, Case{16, 2}}) {
        board()->cameraViewScale = c.scale;
        EXPECT_EQ(gUIControl->GetCurrentScale(), c.bucket) << c.scale;
    }
}

TEST_F(ControlTest, LeavingStampsAndListsThePictureOnlyWhenAPieceWasPlaced) {
    WritePicture("grid", GridPicture(4));
    Build();
    std::vector<std::string> updates;
    // The callback is kept in a variable because RemoveListener needs the same one again. It
    // refers to the local updates, so it must be removed before the test returns.
    Callback<std::string> onUpdate([&](std::string name) { updates.push_back(name); });
    Messenger::AddListener(UIControl::GAME_POLY_UPDATE, onUpdate);

    gUIControl->SetCurrentLevel("grid", Define::LevelType::normal);
    gUIControl->ExitGame();
    EXPECT_TRUE(gUIControl->mLevelsTimeStamp.empty());
    EXPECT_FALSE(DataLevel::Instance()->isPlayed("grid"));

    gUIControl->SetCurrentLevel("grid", Define::LevelType::normal);
    // Marking one piece RIGHT in the current record is enough for ExitGame to treat the picture as
    // played; the board itself is not touched.
    gUIControl->mCurrentDataLevel->polys[2] = DataLevelSave::polyStatus::RIGHT;
    gUIControl->ExitGame();
    Messenger::RemoveListener(UIControl::GAME_POLY_UPDATE, onUpdate);
    // The entry is counted before it is read with [], because that operator would itself create a
    // missing entry.
    EXPECT_EQ(gUIControl->mLevelsTimeStamp.count("grid"), 1u);
    EXPECT_GT(gUIControl->mLevelsTimeStamp["grid"], 1500000000);
    EXPECT_TRUE(DataLevel::Instance()->isPlayed("grid"));
    // Two announcements are expected over both rounds. The check looks at the total and the names,
    // not at which call sent which.
    EXPECT_EQ(updates, (std::vector<std::string>{"grid", "grid"}));
    EXPECT_TRUE(gUIControl->mCurrentDataLevel == nullptr);
}

TEST_F(ControlTest, OpenersIgnoreAPopUpThatIsStillOpenAndMakeANewOneAfterItClosed) {
    Build();
    gUIControl->ShowOption();
    // The reference does not keep the pop-up alive: first is never assigned again, yet it compares
    // equal to null once the pop-up has closed.
    engine::Ref<UIOption> first = gUIControl->uiOption;
    gUIControl->ShowOption();
    EXPECT_TRUE(gUIControl->uiOption == first);
    int unlockCalls = 0;
    gUIControl->ShowTipUnlock([&] { ++unlockCalls; });
    // Adding 100 instead of 1 makes a wrongly kept callback visible: the count would be 100 or 101
    // rather than 1.
    gUIControl->ShowTipUnlock([&] { unlockCalls += 100; });  // ignored, callback included
    gUIControl->uiUnlock->ClickOK();
    // Closing takes time, so the callback count and the cleared reference are checked only after
    // 0.4 seconds.
    Seconds(0.4f);
    EXPECT_EQ(unlockCalls, 1);
    EXPECT_TRUE(gUIControl->uiUnlock == nullptr);

    first->DoClose();
    Seconds(0.4f);
    EXPECT_TRUE(first == nullptr);
    EXPECT_TRUE(gUIControl->uiOption == nullptr);
    gUIControl->ShowOption();
    EXPECT_TRUE(gUIControl->uiOption != nullptr);
}

TEST_F(ControlTest, TheHintGuideShowsOncePerInstall) {
    Build();
    int closed = 0;
    gUIControl->ShowHintGuide([&] { ++closed; });
    ASSERT_TRUE(gUIControl->uiHintGuide != nullptr);
    // The flag is already set while the guide is open, so showing it is what counts, not closing
    // it.
    EXPECT_TRUE(ItemsManager::Instance()->HasShowedHintGuide());
    gUIControl->uiHintGuide->ClickCancel();
    Seconds(0.4f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(gUIControl->uiHintGuide == nullptr);
    gUIControl->ShowHintGuide([&] { ++closed; });
    // With the flag set the opener makes no guide at all, so callers must be ready for uiHintGuide
    // to stay null.
    EXPECT_TRUE(gUIControl->uiHintGuide == nullptr);
}

TEST_F(ControlTest, TheHintRewardShowsAgainWithItsNewNumberWhileOpen) {
    Build();
    int closed = 0;
    // Unlike the option and unlock openers, this one does react while its pop-up is open: the same
    // pop-up takes the new number, 5 becoming 10, but keeps the callback from the first call.
    gUIControl->ShowHintReward(5, [&] { ++closed; });
    engine::Ref<UIPopup> popup = gUIControl->uiHintReward;
    EXPECT_EQ(popup->mHintText->text(), "5");
    Frames(2);
    EXPECT_TRUE(popup->mMask->gameObject()->activeSelf());
    gUIControl->ShowHintReward(10, [&] { closed += 100; });
    EXPECT_TRUE(gUIControl->uiHintReward == popup);
    EXPECT_EQ(popup->mHintText->text(), "10");
    popup->ClickOK();
    Seconds(0.4f);
    EXPECT_EQ(closed, 1);  // the first callback stays
}

TEST_F(ControlTest, TheWhiteListMatchesWholeIdentifiersOnly) {
    Build();
    // The two entries differ in form, one plain lower-case hex and one upper-case with hyphens.
    // Matching is exact, so the first identifier in upper case, its first eight characters and an
    // empty text are all refused.
    gUIControl->whiteList = {"3d1219c7c4c5404aaa1f6d2a48adfda4", "6F9619FF-8B86-D011-B42D-00C04FC964FF"};
    EXPECT_TRUE(gUIControl->IsWhiteList("3d1219c7c4c5404aaa1f6d2a48adfda4"));
    EXPECT_TRUE(gUIControl->IsWhiteList("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    EXPECT_FALSE(gUIControl->IsWhiteList("3D1219C7C4C5404AAA1F6D2A48ADFDA4"));
    EXPECT_FALSE(gUIControl->IsWhiteList("3d1219c7"));
    EXPECT_FALSE(gUIControl->IsWhiteList(""));
}

}  // namespace

namespace {

TEST_F(ControlTest, MusicOffMutesTheAdSdkAtTheStartAndWhenSwitched) {
    DataSetting::Instance()->SetMusic(false);
    static_cast<polypuzzle::GameSceneParts&>(parts) = polypuzzle::BuildGameSceneParts();
    // No frame has run yet: building the game scene is enough to pass the stored music setting on
    // to the ad SDK.
    EXPECT_TRUE(OndrelSDK::AdSdk::Instance()->mute);

    // The flag is cleared by hand so that the final check depends on the switch and not on what
    // the scene build left behind.
    OndrelSDK::AdSdk::Instance()->mute = false;
    DataSetting::Instance()->SetMusic(true);
    EXPECT_FALSE(OndrelSDK::AdSdk::Instance()->mute);
    DataSetting::Instance()->SetMusic(false);  // the option dialog's and the game screen's switch
    EXPECT_TRUE(OndrelSDK::AdSdk::Instance()->mute);
}

TEST_F(ControlTest, TheDebugSwitchAndTheWhiteListComeFromTheSettings) {
    WritePicture("grid", GridPicture(4));
    // Both settings must be in place before BuildMainScene, which hands them to the controller.
    // They are cleared right after it, so the checks below read the controller's own values and
    // later tests do not inherit them.
    engine::Settings::Set("IS_DEBUG", true);
    engine::Settings::Set("whiteList", nlohmann::json::array({"0123456789abcdef0123456789abcdef"}));
    polypuzzle::MainSceneParts scene = polypuzzle::BuildMainScene("grid");
    engine::Settings::Clear();
    EXPECT_TRUE(gUIControl->IS_DEBUG);
    EXPECT_TRUE(gUIControl->IsWhiteList("0123456789abcdef0123456789abcdef"));
    ASSERT_NE(gUIControl->mMusic, nullptr);
    EXPECT_TRUE(gUIControl->mMusic->loop);
    // With a picture to open, the plain list is the first screen and opens it once shown.
    EXPECT_EQ(gUIControl->uiLibrary, scene.pictures);
    // The picture opens some time after the list is shown, so the test waits for the game screen,
    // with a limit so that a picture that never opens fails the test instead of hanging it.
    ASSERT_TRUE(RunUntil([&] { return scene.game->IsShow(); }, 600));
    EXPECT_EQ(gUIControl->mCurrentDataLevel->fileName, "grid");
}

}  // namespace

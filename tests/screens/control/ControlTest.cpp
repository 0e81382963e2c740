// The screen controller: the start of the main scene, camera distances and drags, leaving a game,
// the pop-up openers and the white list.
#include <gtest/gtest.h>

#include "adsdk/AdSdk.h"
#include "catalog/DataSetting.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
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
#include "support/SceneControl.h"

namespace {

using gametest::GameTest;
using gametest::GridPicture;

// Puts the screen controller through its start, camera, leaving and pop-up work on top of the
// GameTest fixture, mostly by calling it directly and then stepping frames until the effect can be
// seen. Build already runs two frames, so the start sequence is over when it returns; the two
// tests about the start assemble the scene parts themselves to set things up first. Pop-ups need
// frames to close, so a check that one is gone comes after a short wait. The music helper hangs
// its source on the controller's own object, so the scene parts must exist before it is called.
class ControlTest : public GameTest {
protected:
    // The background music the main scene puts on the controller.
    engine::AudioSource* AddMusic() {
        auto* music = testsupport::Control()->gameObject()->AddComponent<engine::AudioSource>();
        music->loop = true;
        music->clip =
            engine::AudioClip::LoadFile(engine::Assets::ResolvePath("Sound/Background01.mp3", {""}));
        testsupport::Control()->mMusic = music;
        return music;
    }
};

// Goes through the steps of Build by hand because Build switches the game screen off itself. Here
// the screen stays on, so the controller's own first frame has to hide it.
TEST_F(ControlTest, TheStartLeavesOnlyTheListShownAndEnablesHints) {
    WritePicture("grid", GridPicture(4));
    // The cast assigns only the base part of the fixture's parts; the canvas rectangle, screens
    // and loading screen are filled in below.
    static_cast<polypuzzle::GameSceneParts&>(parts) = polypuzzle::BuildGameSceneParts();
    polypuzzle::RegisterMainSceneTemplates();
    parts.canvasRect = static_cast<engine::RectTransform*>(parts.canvas->transform());
    polypuzzle::CompleteGameScreen(parts.game);
    parts.screens = polypuzzle::style::Fill("Screens", parts.canvasRect);
    polypuzzle::BuildPictureList(parts);
    parts.loading = polypuzzle::BuildLoadingScreen(parts.canvasRect);
    testsupport::Control()->uiLoading = parts.loading;
    // The setting and the source are both in place before the first frame, because the start
    // sequence is what begins the music.
    DataSetting::Instance()->SetMusic(true);
    engine::AudioSource* music = AddMusic();
    EXPECT_TRUE(game()->IsShow());  // as the scene was built

    Frames(1);
    EXPECT_FALSE(game()->IsShow());
    EXPECT_TRUE(parts.pictures->IsShow());
    EXPECT_EQ(testsupport::Control()->mCurrentTopDialog(), parts.pictures);
    EXPECT_TRUE(ItemsManager::Instance()->hintEnabled);
    EXPECT_EQ(ItemsManager::Instance()->GetData()->hintCount, 20);
    EXPECT_TRUE(music->isPlaying());
    // The loading screen fades out.
    EXPECT_TRUE(parts.loading->IsShow());
    Seconds(0.5f);
    EXPECT_FALSE(parts.loading->IsShow());
    // 640 / tan(30 degrees) = 1108.5: from that distance a view of 60 degrees spans 1280 units.
    // The sign is negative because the camera stands on the negative z side.
    EXPECT_NEAR(testsupport::Control()->originFocalDist, -1108.5f, 0.1f);
}

TEST_F(ControlTest, CameraDistancesAndDragsFollowTheZoom) {
    Build();
    testsupport::Control()->gameCamera->SetFieldOfView(60);
    EXPECT_NEAR(testsupport::Control()->GetCameraDistanceByScale(1), -1108.5f, 0.1f);
    // Distance is inverse to scale: at scale 2 the camera stands at about -554.3, half the way
    // out.
    EXPECT_NEAR(testsupport::Control()->GetCameraDistanceByScale(2), -1108.5f / 2, 0.1f);

    testsupport::Control()->ResetCamera();
    engine::Transform* cam = testsupport::Control()->gameCamera->transform();
    EXPECT_EQ(cam->position(), glm::vec3(0, 0, testsupport::Control()->originFocalDist));
    // At half the home distance a drag of 10 moves the camera by half as much.
    testsupport::Control()->ZoomCamera(2);
    testsupport::Control()->MoveCamera({10, 0, 0});
    // 10 * (554.3 / 1108.5) = 5, and negative because the camera moves against the drag, which
    // lets the picture follow the finger.
    EXPECT_NEAR(cam->position().x, -5, 1e-3);
    EXPECT_NEAR(cam->position().z, testsupport::Control()->originFocalDist / 2, 1e-3);

    struct Case {
        float scale;
        int bucket;
    };
    // Upper bounds belong to the lower bucket: 5 still gives 0 and 15 still gives 1, while 5.5 and
    // 16 are already in the next one. Only the board's scale is changed, so the bucket does not
    // depend on where the camera stands.
    for (Case c : {Case{1, 0}, Case{5, 0}, Case{5.5f, 1}, Case{15, 1}, Case{16, 2}}) {
        board()->cameraViewScale = c.scale;
        EXPECT_EQ(testsupport::Control()->GetCurrentScale(), c.bucket) << c.scale;
    }
}

TEST_F(ControlTest, LeavingStampsAndListsThePictureOnlyWhenAPieceWasPlaced) {
    WritePicture("grid", GridPicture(4));
    Build();
    std::vector<std::string> updates;
    // Kept in a named variable so that the same callback can be handed to RemoveListener. It
    // writes to a local vector, so it has to be removed before the test ends.
    Callback<std::string> onUpdate([&](std::string name) { updates.push_back(name); });
    Messenger::AddListener(UIControl::GAME_POLY_UPDATE, onUpdate);

    testsupport::Control()->SetCurrentLevel("grid", Define::LevelType::normal);
    testsupport::Control()->ExitGame();
    EXPECT_TRUE(testsupport::Control()->mLevelsTimeStamp.empty());
    EXPECT_FALSE(DataLevel::Instance()->isPlayed("grid"));

    testsupport::Control()->SetCurrentLevel("grid", Define::LevelType::normal);
    // Marking the piece in the live record is enough to make this leave count as played; no
    // painting or saving is needed first.
    testsupport::Control()->mCurrentDataLevel->polys[2] = DataLevelSave::polyStatus::RIGHT;
    testsupport::Control()->ExitGame();
    Messenger::RemoveListener(UIControl::GAME_POLY_UPDATE, onUpdate);
    // The count comes first because operator[] on the next line would itself insert a missing
    // entry.
    EXPECT_EQ(testsupport::Control()->mLevelsTimeStamp.count("grid"), 1u);
    EXPECT_GT(testsupport::Control()->mLevelsTimeStamp["grid"], 1500000000);
    EXPECT_TRUE(DataLevel::Instance()->isPlayed("grid"));
    // Two entries for two leaves: the update is broadcast even when nothing was placed, unlike the
    // stamp and the played mark.
    EXPECT_EQ(updates, (std::vector<std::string>{"grid", "grid"}));
    EXPECT_TRUE(testsupport::Control()->mCurrentDataLevel == nullptr);
}

TEST_F(ControlTest, OpenersIgnoreAPopUpThatIsStillOpenAndMakeANewOneAfterItClosed) {
    Build();
    testsupport::Control()->ShowOption();
    // A handle of its own, which later reads as null once the pop-up is destroyed, although nobody
    // assigns to it.
    engine::Ref<UIOption> first = testsupport::Control()->uiOption;
    testsupport::Control()->ShowOption();
    EXPECT_TRUE(testsupport::Control()->uiOption == first);
    int unlockCalls = 0;
    testsupport::Control()->ShowTipUnlock([&] { ++unlockCalls; });
    // The weight of 100 tells the callbacks apart: 1 means only the first ran, 100 only the
    // second, 101 both.
    testsupport::Control()->ShowTipUnlock([&] { unlockCalls += 100; });  // ignored, callback included
    testsupport::Control()->uiUnlock->ClickOK();
    Seconds(0.4f);
    EXPECT_EQ(unlockCalls, 1);
    EXPECT_TRUE(testsupport::Control()->uiUnlock == nullptr);

    first->DoClose();
    Seconds(0.4f);
    EXPECT_TRUE(first == nullptr);
    EXPECT_TRUE(testsupport::Control()->uiOption == nullptr);
    testsupport::Control()->ShowOption();
    EXPECT_TRUE(testsupport::Control()->uiOption != nullptr);
}

TEST_F(ControlTest, TheHintGuideShowsOncePerInstall) {
    Build();
    int closed = 0;
    testsupport::Control()->ShowHintGuide([&] { ++closed; });
    ASSERT_TRUE(testsupport::Control()->uiHintGuide != nullptr);
    // Checked while the guide is still open: showing it sets the mark, not closing it.
    EXPECT_TRUE(ItemsManager::Instance()->HasShowedHintGuide());
    testsupport::Control()->uiHintGuide->ClickCancel();
    Seconds(0.4f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(testsupport::Control()->uiHintGuide == nullptr);
    testsupport::Control()->ShowHintGuide([&] { ++closed; });
    EXPECT_TRUE(testsupport::Control()->uiHintGuide == nullptr);
}

TEST_F(ControlTest, TheHintRewardShowsAgainWithItsNewNumberWhileOpen) {
    Build();
    int closed = 0;
    testsupport::Control()->ShowHintReward(5, [&] { ++closed; });
    engine::Ref<UIPopup> popup = testsupport::Control()->uiHintReward;
    EXPECT_EQ(popup->mHintText->text(), "5");
    Frames(2);
    EXPECT_TRUE(popup->mMask->gameObject()->activeSelf());
    // A second call while the pop-up is open replaces the number but not the callback; had the new
    // one run, closed would reach 100 or more.
    testsupport::Control()->ShowHintReward(10, [&] { closed += 100; });
    EXPECT_TRUE(testsupport::Control()->uiHintReward == popup);
    EXPECT_EQ(popup->mHintText->text(), "10");
    popup->ClickOK();
    Seconds(0.4f);
    EXPECT_EQ(closed, 1);  // the first callback stays
}

TEST_F(ControlTest, TheWhiteListMatchesWholeIdentifiersOnly) {
    Build();
    testsupport::Control()->whiteList = {"3d1219c7c4c5404aaa1f6d2a48adfda4", "6F9619FF-8B86-D011-B42D-00C04FC964FF"};
    EXPECT_TRUE(testsupport::Control()->IsWhiteList("3d1219c7c4c5404aaa1f6d2a48adfda4"));
    EXPECT_TRUE(testsupport::Control()->IsWhiteList("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    // The comparison is exact: the same identifier in capitals, its first eight characters and an
    // empty string are all refused. A substring search would accept the last two.
    EXPECT_FALSE(testsupport::Control()->IsWhiteList("3D1219C7C4C5404AAA1F6D2A48ADFDA4"));
    EXPECT_FALSE(testsupport::Control()->IsWhiteList("3d1219c7"));
    EXPECT_FALSE(testsupport::Control()->IsWhiteList(""));
}

}  // namespace

namespace {

TEST_F(ControlTest, MusicOffMutesTheAdSdkAtTheStartAndWhenSwitched) {
    DataSetting::Instance()->SetMusic(false);
    // No frame is run: building the parts is enough to carry the stored music setting over to the
    // ad SDK.
    static_cast<polypuzzle::GameSceneParts&>(parts) = polypuzzle::BuildGameSceneParts();
    EXPECT_TRUE(OndrelSDK::AdSdk::Instance()->mute);

    // Cleared by hand, so that the mute seen at the end has to come from the switch and cannot be
    // left over from the start.
    OndrelSDK::AdSdk::Instance()->mute = false;
    DataSetting::Instance()->SetMusic(true);
    EXPECT_FALSE(OndrelSDK::AdSdk::Instance()->mute);
    DataSetting::Instance()->SetMusic(false);  // the option dialog's and the game screen's switch
    EXPECT_TRUE(OndrelSDK::AdSdk::Instance()->mute);
}

}  // namespace

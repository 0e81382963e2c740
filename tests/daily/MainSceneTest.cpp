// The main scene as the game starts it: the settings the controller reads, its music, and a
// picture to open that no screen lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "daily/MainScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Settings.h"
#include "puzzle/DataLevelSave.h"
#include "screens/game/GameFixture.h"
#include "support/SceneControl.h"

namespace {

using gametest::GridPicture;
using MainSceneTest = gametest::GameTest;

TEST_F(MainSceneTest, TheDebugSwitchAndTheWhiteListComeFromTheSettings) {
    WritePicture("grid", GridPicture(4));
    engine::Settings::Set("IS_DEBUG", true);
    engine::Settings::Set("whiteList", nlohmann::json::array({"0123456789abcdef0123456789abcdef"}));
    polypuzzle::MainSceneParts scene = polypuzzle::BuildMainScene("grid");
    engine::Settings::Clear();
    EXPECT_TRUE(testsupport::Control()->IS_DEBUG);
    EXPECT_TRUE(testsupport::Control()->IsWhiteList("0123456789abcdef0123456789abcdef"));
    ASSERT_NE(testsupport::Control()->mMusic, nullptr);
    EXPECT_TRUE(testsupport::Control()->mMusic->loop);
    // With a picture to open, the plain list is the first screen and opens it once shown.
    EXPECT_EQ(testsupport::Control()->uiLibrary, scene.pictures);
    ASSERT_TRUE(RunUntil([&] { return scene.game->IsShow(); }, 600));
    EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, "grid");
}

}  // namespace

// The first scene: catalogue, texture pool and main scene in that order, the bar in steps of
// 0.2 s with the percentage rounded up, and the main scene activated only after 100 %.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/CatalogInstaller.h"
#include "catalog/DataManager.h"
#include "common/TexturePool.h"
#include "daily/LoadingScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UILoadingScene.h"
#include "support/ScreenTest.h"

namespace {

class LoadingSceneTest : public testsupport::ScreenTest {
protected:
    void TearDown() override {
        engine::SceneManager::Clear();
        engine::Paths::ResetForTests();
        ScreenTest::TearDown();
    }
};

TEST(LoadingSceneText, PercentIsRoundedUp) {
    const struct {
        float v;
        const char* text;
    } cases[] = {{0, "0%"}, {0.1f, "10%"}, {0.3f, "30%"}, {0.101f, "11%"}, {0.191f, "20%"}, {0.9833f, "99%"}, {1, "100%"}};
    for (const auto& c : cases) EXPECT_EQ(UILoadingScene::ProgressText(c.v), c.text) << c.v;
}

TEST_F(LoadingSceneTest, PreparesTheDataThenActivatesTheMainSceneAfterAFullBar) {
    testsupport::TempDir assets;
    std::filesystem::create_directories(assets.path() / "Textures" / "gray");
    engine::Image(2, 2, {255, 0, 0, 255}).SavePng((assets.path() / "Textures" / "pic1.png").string());
    engine::Image(2, 2, {99, 99, 99, 255}).SavePng((assets.path() / "Textures" / "gray" / "pic1_gray.png").string());
    // The ads start with the loading scene and read the SDK's local settings.
    std::filesystem::create_directories(assets.path() / "OndrelSDKConfig");
    std::filesystem::copy_file(std::filesystem::path(POLY_ASSET_DIR_SOURCE) / "OndrelSDKConfig" / "config.json",
                               assets.path() / "OndrelSDKConfig" / "config.json");
    // Its percentages are written the way the player's language writes them.
    std::filesystem::create_directories(assets.path() / "Strings");
    std::filesystem::copy_file(std::filesystem::path(POLY_ASSET_DIR_SOURCE) / "Strings" / "en.json",
                               assets.path() / "Strings" / "en.json");
    engine::Paths::SetAssetRoot(assets.str());
    engine::Paths::SetPersistentDataPath(dir.str());

    size_t texturesAtActivation = 0;
    bool catalogueAtActivation = false;
    engine::SceneManager::Register(UILoadingScene::MAIN_SCENE, {{}, [&] {
                                       texturesAtActivation = TexturePool::Instance()->mTextureDic.size();
                                       catalogueAtActivation = DataManager::Instance()->dbManager != nullptr;
                                       engine::GameObject::Create("MainMarker");
                                   }});
    polypuzzle::RegisterLoadingScene();
    engine::SceneManager::LoadScene(polypuzzle::kLoadingSceneName);

    auto loaders = engine::World::Get().FindObjectsOfType<UILoadingScene>();
    ASSERT_EQ(loaders.size(), 1u);
    engine::Text* text = loaders[0]->mLoadingText;
    engine::Ref<engine::GameObject> bar = loaders[0]->mLoadingBar;
    EXPECT_FALSE(bar->activeSelf());
    // The game's name shows from the first frame, clear of the bar.
    engine::Text* title = nullptr;
    for (engine::Text* t : engine::World::Get().FindObjectsOfType<engine::Text>())
        if (t->text() == polypuzzle::kGameName) title = t;
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->gameObject()->activeInHierarchy());
    glm::vec3 t[4], b[4];
    static_cast<engine::RectTransform*>(title->transform())->GetWorldCorners(t);
    static_cast<engine::RectTransform*>(bar->transform())->GetWorldCorners(b);
    EXPECT_GT(t[0].y, b[1].y) << "the name sits above the bar";

    std::vector<std::string> shown;
    bool activated = false;
    for (int frame = 0; frame < 200 && !activated; ++frame) {
        Frames(1);
        activated = engine::SceneManager::activeSceneName() == UILoadingScene::MAIN_SCENE;
        if (!activated && (shown.empty() || shown.back() != text->text())) shown.push_back(text->text());
    }
    ASSERT_TRUE(activated);
    EXPECT_EQ(texturesAtActivation, 2u);
    EXPECT_TRUE(catalogueAtActivation);
    EXPECT_EQ(log.Count("Load MainScene Complete!"), 1u);
    EXPECT_TRUE(bar == nullptr);  // the first scene has gone

    // The shown percentages only grow, step 2 starts at 10 % and ends at 20 %.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "0%");
    EXPECT_EQ(shown.back(), "100%");  // the last thing shown before the main scene came in
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i])) << shown[i - 1] << " then " << shown[i];
    for (const char* stop : {"10%", "20%", "50%", "80%", "100%"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), stop), shown.end()) << stop;
    auto after10 = std::find(shown.begin(), shown.end(), "10%") + 1;
    EXPECT_GT(std::stoi(*after10), 10);
    EXPECT_LE(std::stoi(*after10), 20);
}

}  // namespace

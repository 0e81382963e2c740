// The game's promotion quit dialog over the library: the back key on the library asks for the
// quit dialog, and with a promotion ready that is the promotion one, in the game's template, on
// the SDK's canvas; the next press closes it and the library stays.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "../../adsdk/PromotionReplies.h"
#include "adsdk/AdSdk.h"
#include "adsdk/AssetDownloader.h"
#include "adsdk/SelfAd.h"
#include "adsdk/SelfAdQuitDialog.h"
#include "adsdk/WatchDog.h"
#include "engine/core/Application.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/services/AppTasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "screens/library/LibraryFixture.h"
#include "screens/scene/MainSceneParts.h"
#include "screens/scene/SdkDialogs.h"
#include "support/ScriptedAppTasks.h"

namespace {

class PromotionOverLibraryTest : public librarytest::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        auto t = std::make_unique<engine::ScriptedAppTasks>();
        tasks = t.get();
        engine::AppTasks::SetCurrent(std::move(t));
    }
    void TearDown() override {
        for (int i = 0; i < 600 && engine::WebRequest::activeCount() > 0; ++i) Frames(1);
        OndrelSDK::SdkSettings::Get() = OndrelSDK::SdkSettings{};
        engine::AppTasks::SetCurrent(nullptr);
        LibraryFixture::TearDown();
    }
    // Frames until `done`, in real time too: the server answers while frames run on the virtual clock.
    template <class F>
    bool Until(F done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    engine::ScriptedAppTasks* tasks = nullptr;
};

TEST_F(PromotionOverLibraryTest, BackOnTheLibraryShowsThePromotedAppAndTheNextBackClosesIt) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    Catalogue(4);
    polypuzzle::RegisterSdkDialogTemplates();
    polypuzzle::RegisterPromotionTemplates();
    engine::Canvas* sdkCanvas = polypuzzle::BuildSdkCanvas();
    Build();
    SdkTestServer promotions;
    ServeOnePromotion(promotions);
    OndrelSDK::SelfAd::Instance()->Init();
    ASSERT_TRUE(Until([] {
        auto* d = OndrelSDK::AssetDownloader::Instance();
        return OndrelSDK::SelfAd::Instance()->CanDrawUnit() && d->taskList.empty() && !d->isRunning;
    }));
    // What the SDK's start-up sets once the kill switch has answered and "own" is announced.
    OndrelSDK::WatchDog::Instance()->ForceSetNoDog();
    OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();
    sdk->showSelfAd = true;

    PressBack();
    ASSERT_TRUE(Until([sdk] { return sdk->IsShowingQuitDialog(); }));
    OndrelSDK::SelfAdQuitDialog* quit = sdk->uiQuitDialog.Get();
    EXPECT_EQ(quit->transform()->parent(), sdkCanvas->transform());
    ASSERT_TRUE(quit->adUnit);
    EXPECT_EQ(quit->adUnit->assetName, "p.png");
    // The game's template gives the dialog its picture (a button to the store), and its three buttons.
    EXPECT_NE(quit->uiAdImage->gameObject()->GetComponent<engine::Button>(), nullptr);
    EXPECT_TRUE(quit->uiCloseBtn && quit->uiMoreBtn && quit->uiExitBtn);
    EXPECT_TRUE(quit->uiChild->activeInHierarchy());

    PressBack();
    Frames(1);
    EXPECT_FALSE(sdk->IsShowingQuitDialog());
    EXPECT_TRUE(library()->IsShow());
    EXPECT_EQ(tasks->moveToBackCount, 0);
}

}  // namespace

// What the quit request shows: the promotion quit dialog when one can show, else the plain quit
// window, else the app goes to the back; and what "Exit" does on the phone and on the desktop.
#include "../SdkDialogTemplates.h"
#include "../SdkFixture.h"

#include "../PromotionReplies.h"
#include "../PromotionTemplates.h"
#include "adsdk/SelfAd.h"
#include "adsdk/UIQuitWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

using OndrelSDK::AdSdk;
using OndrelSDK::UIQuitWindow;

namespace {

class QuitTest : public SdkFixture {
protected:
    UIQuitWindow* OpenWindow() {
        for (auto* w : engine::World::Get().FindObjectsOfType<UIQuitWindow>())
            if (w->GetDialogActiveSelf()) return w;
        return nullptr;
    }
};

TEST_F(QuitTest, QuitShowsThePromotionThePlainWindowOrSendsTheAppBack) {
    struct Case {
        const char* what;
        bool killSwitchOk, ownOn, promotion, plainTemplate;
        engine::PlatformKind platform;
        // What ShowQuit did.
        bool promoShown, windowShown;
        int movedToBack;
        // After "Exit" on the window.
        int movedToBackAfterExit;
        bool quitAfterExit;
    };
    using P = engine::PlatformKind;
    const Case cases[] = {
        {"promotion unit", true, true, true, true, P::Android, true, false, 0, 0, false},
        {"promotion while the kill switch is on", false, true, true, true, P::Android, false, true, 0, 1, false},
        {"promotion with own off", true, false, true, true, P::Android, false, true, 0, 1, false},
        {"plain window", true, true, false, true, P::Android, false, true, 0, 1, false},
        {"no template", true, true, false, false, P::Android, false, false, 1, 1, false},
        {"desktop", true, true, false, true, P::Other, false, true, 0, 0, true},
        {"desktop without a template", true, true, false, false, P::Other, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        engine::Application::SetPlatform(c.platform);
        // A promotion for the quit slot: a real promotion file read, its picture cached.
        SdkTestServer promotions;
        if (c.promotion) {
            ServeOnePromotion(promotions);
            RegisterPromotionTemplates();
            OndrelSDK::SelfAd::Instance()->Init();
            ASSERT_TRUE(FramesUntil([this] { return OndrelSDK::SelfAd::Instance()->CanDrawUnit() && QueueIdle(); }));
        }
        if (c.plainTemplate) sdkdialogs::RegisterQuitWindow();
        if (c.killSwitchOk) OndrelSDK::WatchDog::Instance()->ForceSetNoDog();
        AdSdk* sdk = AdSdk::Instance();
        auto* sdkCanvas = engine::GameObject::Create<engine::RectTransform>("AdCanvas");
        sdk->InitWidgets(sdkCanvas);
        sdk->showSelfAd = c.ownOn;

        sdk->ShowQuit();
        EXPECT_EQ(sdk->uiQuitDialog.Get() != nullptr, c.promoShown);
        UIQuitWindow* window = OpenWindow();
        ASSERT_EQ(window != nullptr, c.windowShown);
        EXPECT_EQ(tasks->moveToBackCount, c.movedToBack);
        if (!window) {
            EXPECT_EQ(tasks->moveToBackCount, c.movedToBackAfterExit);
            continue;
        }
        EXPECT_EQ(window->transform()->parent(), sdkCanvas->transform());
        // A second request while it is open keeps the one window.
        sdk->ShowQuit();
        EXPECT_EQ(engine::World::Get().FindObjectsOfType<UIQuitWindow>().size(), 1u);

        window->Exit();
        Frames(1);
        EXPECT_EQ(OpenWindow(), nullptr);
        EXPECT_TRUE(engine::World::Get().FindObjectsOfType<UIQuitWindow>(true).empty()) << "closed windows go";
        EXPECT_EQ(tasks->moveToBackCount, c.movedToBackAfterExit);
        EXPECT_EQ(engine::Engine::quitRequested(), c.quitAfterExit);
    }
}

TEST_F(QuitTest, ClosingTheWindowKeepsTheGameRunning) {
    sdkdialogs::RegisterQuitWindow();
    AdSdk* sdk = AdSdk::Instance();
    sdk->InitWidgets(engine::GameObject::Create<engine::RectTransform>("AdCanvas"));
    for (engine::PlatformKind platform : {engine::PlatformKind::Android, engine::PlatformKind::Other}) {
        engine::Application::SetPlatform(platform);
        sdk->ShowQuit();
        ASSERT_NE(OpenWindow(), nullptr);
        OpenWindow()->Close();
        Frames(1);
        EXPECT_EQ(OpenWindow(), nullptr);
    }
    EXPECT_EQ(tasks->moveToBackCount, 0);
    EXPECT_FALSE(engine::Engine::quitRequested());
    // Without a canvas to show it on, the app goes to the back as before.
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    sdk->InitWidgets(nullptr);
    sdk->ShowQuit();
    EXPECT_EQ(OpenWindow(), nullptr);
    EXPECT_EQ(tasks->moveToBackCount, 1);
}

}  // namespace

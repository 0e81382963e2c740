// The SDK's dialogs as the game shows them, drawn headless with real GL over the library at three
// window shapes: each draws above the game (the library behind it is dimmed, its card is in the
// middle). The pictures go to $POLY_SHOT_DIR when it is set, for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "adsdk/AdSdk.h"
#include "adsdk/UIDialog.h"
#include "adsdk/UIGDPRConfirmDialog.h"
#include "adsdk/UIQuitWindow.h"
#include "adsdk/UITipRate.h"
#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "screens/UIControl.h"
#include "screens/UILibrary.h"
#include "support/SceneControl.h"
#include "support/TestApp.h"

namespace {

using OndrelSDK::UIDialog;

// One test body starts and stops the whole game several times, so Start and Stop carry the set-up
// that a fixture would normally do once in SetUp.
class SdkDialogShotsTest : public testsupport::EngineTest {
protected:
    // Paths, prefs, the headless backend and the renderer are set before StartGame, so the game
    // starts with all of them in place.
    void Start(int width, int height) {
        engine::Paths::SetAssetRoot(POLY_ASSET_DIR_SOURCE);
        engine::Paths::SetPersistentDataPath(data.str());
        engine::Prefs::Open(data.str());
        engine::Engine::SetBackend(engine::CreateHeadlessBackend(width, height));
        engine::Renderer::Install();
        polypuzzle::StartGame(polypuzzle::CommandLine{});
        // Waits at most 600 frames and ends quietly if the library never shows, so the caller has
        // to check for it.
        for (int i = 0; i < 600 && !(testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow()); ++i)
            Frames(1);
        Frames(30);  // thumbnails in
    }
    // Undoes Start in roughly reverse order: the scenes go while the renderer and backend are
    // still there. It runs once more from TearDown after the test's own last Stop, so each step
    // has to bear being repeated.
    void Stop() {
        EngineTest::TearDown();
        engine::SceneManager::Clear();
        engine::Renderer::Uninstall();
        engine::Engine::SetBackend(nullptr);
        engine::Prefs::ResetForTests();
        engine::Paths::ResetForTests();
    }
    // A failed ASSERT leaves the test body before its Stop; this still takes the game down.
    void TearDown() override { Stop(); }

    static engine::Transform* SdkCanvas() { return OndrelSDK::AdSdk::Instance()->canvasGo->transform(); }
    // Mean of red, green and blue from 0 to 255, alpha ignored. The sum is taken as int, so 200 +
    // 200 + 200 gives 600 and then 200, with no wrap at 255.
    static float Brightness(glm::u8vec4 c) { return (c.r + c.g + c.b) / 3.0f; }

    // Lives as long as the fixture, so all window shapes share one data folder.
    testsupport::TempDir data;
};

TEST_F(SdkDialogShotsTest, EachDialogDrawsOverTheLibraryAtEveryWindowShape) {
    const char* shotDir = std::getenv("POLY_SHOT_DIR");
    struct Dialog {
        const char* name;
        std::function<UIDialog*()> show;
    };
    const Dialog dialogs[] = {
        {"rate",
         [] {
             auto* d = UIDialog::Create<OndrelSDK::UITipRate>(SdkCanvas(), "UIRate");
             d->Show();
             return d;
         }},
        {"quit",
         [] {
             // ShowQuit hands back no dialog here, so it is looked up by type; a null result stops
             // at the ASSERT_NE below.
             OndrelSDK::AdSdk::Instance()->ShowQuit();
             return static_cast<UIDialog*>(engine::World::Get().FindObjectOfType<OndrelSDK::UIQuitWindow>());
         }},
        {"consent",
         [] {
             auto* d = UIDialog::Create<OndrelSDK::UIGDPRConfirmDialog>(SdkCanvas(), "UIGDPRConfirmDialog");
             d->Show();
             return d;
         }},
    };
    for (glm::ivec2 size : {glm::ivec2{720, 1280}, glm::ivec2{1080, 1920}, glm::ivec2{1280, 720}}) {
        const std::string shape = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(shape);
        Start(size.x, size.y);
        ASSERT_TRUE(testsupport::Control() && testsupport::Control()->uiLibrary->IsShow());
        // A point of the library near its top left corner, away from every card.
        const glm::ivec2 top{size.x / 20, size.y * 19 / 20};
        const glm::ivec2 middle{size.x / 2, size.y / 2};
        // Measured before any dialog opens, as the base for both comparisons below. Rows count
        // from the bottom: at 720x1280 the point is (36, 1216).
        const float libraryTop = Brightness(engine::Screen::ReadPixels().GetPixel(top.x, top.y));
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(d.name);
            UIDialog* dialog = d.show();
            ASSERT_NE(dialog, nullptr);
            Frames(2);
            engine::Image shot = engine::Screen::ReadPixels();
            // With a library brightness of 200, the dimmed point must fall below 150.
            EXPECT_LT(Brightness(shot.GetPixel(top.x, top.y)), libraryTop * 0.75f) << "the library is dimmed";
            EXPECT_GT(Brightness(shot.GetPixel(middle.x, middle.y)), 200.0f) << "the card is in the middle";
            if (shotDir) shot.SavePng(std::string(shotDir) + "/sdk-" + d.name + "-" + shape + ".png");
            // Closed before the next dialog opens, so dimming never adds up.
            dialog->Close();
            Frames(2);
            EXPECT_NEAR(Brightness(engine::Screen::ReadPixels().GetPixel(top.x, top.y)), libraryTop, 8.0f)
                << "closed, the library shows again";
        }
        // The window size is fixed when the backend is created, so each shape needs a fresh start.
        Stop();
    }
}

}  // namespace

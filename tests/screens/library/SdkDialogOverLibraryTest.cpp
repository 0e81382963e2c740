// The back key with an SDK dialog over the library: one press is taken by the dialog on top, and
// the library under it does not act on the same press.
#include <gtest/gtest.h>

#include <memory>

#include "adsdk/AdSdk.h"
#include "adsdk/UIQuitWindow.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/platform/services/AppTasks.h"
#include "screens/library/LibraryFixture.h"
#include "screens/scene/SdkDialogs.h"
#include "support/ScriptedAppTasks.h"

namespace {

class SdkDialogOverLibraryTest : public librarytest::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        auto t = std::make_unique<engine::ScriptedAppTasks>();
        tasks = t.get();
        engine::AppTasks::SetCurrent(std::move(t));
    }
    void TearDown() override {
        engine::AppTasks::SetCurrent(nullptr);
        LibraryFixture::TearDown();
    }
    OndrelSDK::UIQuitWindow* QuitWindow() {
        for (auto* w : engine::World::Get().FindObjectsOfType<OndrelSDK::UIQuitWindow>())
            if (w->GetDialogActiveSelf()) return w;
        return nullptr;
    }
    engine::ScriptedAppTasks* tasks = nullptr;
};

TEST_F(SdkDialogOverLibraryTest, OneBackPressClosesTheQuitWindowAndLeavesTheLibrary) {
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    Catalogue(4);
    polypuzzle::RegisterSdkDialogTemplates();
    engine::Canvas* sdkCanvas = polypuzzle::BuildSdkCanvas();
    Build();
    ASSERT_TRUE(library()->IsShow());

    // The library's back key asks for the quit dialog; with no promotion that is the plain one.
    PressBack();
    OndrelSDK::UIQuitWindow* window = QuitWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->transform()->parent(), sdkCanvas->transform());
    EXPECT_EQ(tasks->moveToBackCount, 0);

    // The next press closes the window only: the library stays, nothing goes to the back, and no
    // second window opens.
    PressBack();
    Frames(1);
    EXPECT_EQ(QuitWindow(), nullptr);
    EXPECT_TRUE(engine::World::Get().FindObjectsOfType<OndrelSDK::UIQuitWindow>(true).empty());
    EXPECT_TRUE(library()->IsShow());
    EXPECT_EQ(tasks->moveToBackCount, 0);

    // And the press after that is the library's again; a tap on "Exit" sends the app to the back.
    PressBack();
    ASSERT_NE(QuitWindow(), nullptr);
    engine::GameObject* exit = nullptr;
    for (auto* t : QuitWindow()->gameObject()->GetComponentsInChildren<engine::Transform>())
        if (t->gameObject()->name() == "Exit") exit = t->gameObject();
    ASSERT_NE(exit, nullptr);
    Frames(1);
    Click(CenterOf(exit));
    EXPECT_EQ(QuitWindow(), nullptr);
    EXPECT_EQ(tasks->moveToBackCount, 1);
}

}  // namespace

/*
 * Shows at most one plain quit window at a time and carries out its exit choice. ShowUnder returns
 * the window already open or makes a new one; closing destroys it, and Exit closes first and then
 * quits or goes to the background, depending on the platform.
 */
#include "adsdk/UIQuitWindow.h"

#include <exception>
#include <string>

#include "adsdk/AdSdk.h"
#include "adsdk/OndrelUtils.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticResets.h"

namespace OndrelSDK {

namespace {
engine::Ref<UIQuitWindow> gOpen;
const bool kRegistered = (engine::StaticResets::Add([] { gOpen.Reset(); }), true);
}  // namespace

void UIQuitWindow::Exit() {
    Close();
    if (engine::Application::platform() == engine::PlatformKind::Other) {
        engine::Log::Info("UIQuitWindow Exit: quitting");
        engine::Engine::Quit();
        return;
    }
    AdSdk::Instance()->SentToBack();
}

UIQuitWindow* UIQuitWindow::ShowUnder(engine::Transform* canvas) {
    // A second request while one is open keeps that one.
    if (UIQuitWindow* open = gOpen.Get(); open && open->GetDialogActiveSelf()) return open;
    UIQuitWindow* window = nullptr;
    try {
        window = Create<UIQuitWindow>(canvas, TEMPLATE_NAME);
    } catch (const std::exception& e) {
        // A missing or unfit template makes Create throw; the caller gets null instead.
        OndrelUtils::Log(std::string("UIQuitWindow not made: ") + e.what());
        return nullptr;
    }
    gOpen = window;
    window->Show();
    return window;
}

void UIQuitWindow::AfterClose() { engine::Destroy(gameObject()); }

}  // namespace OndrelSDK

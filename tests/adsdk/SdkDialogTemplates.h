/*
 * Registers builders that put together the quit, consent and rating dialogs from plain objects.
 * Each starts from an inactive object made by Root, adds the real dialog class and fills in the
 * fields it needs. A test calls only the functions for the dialogs it wants, since a missing
 * template is a case of its own.
 */
#pragma once
// Bare templates of the SDK's dialogs for its tests ("Prefabs/UIQuitWindow",
// "Prefabs/UIGDPRConfirmDialog", "Prefabs/UIRate"): the real dialog classes on plain objects,
// with the buttons and stars the dialogs need. The game's look is the scene builder's business.
#include <functional>
#include <string>

#include "adsdk/UIGDPRConfirmDialog.h"
#include "adsdk/UIQuitWindow.h"
#include "adsdk/UITipRate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace sdkdialogs {

inline engine::GameObject* Root(const std::string& name) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name);
    go->SetActive(false);
    return go;
}

// The callback is copied into the builder and runs on each build, once the component is in place,
// so a test can count how often the window is made.
inline void RegisterQuitWindow(std::function<void()> onMade = nullptr) {
    engine::Templates::Register("Prefabs/UIQuitWindow", [onMade](engine::Transform*) {
        auto* go = Root("UIQuitWindow");
        go->AddComponent<OndrelSDK::UIQuitWindow>();
        if (onMade) onMade();
        return go;
    });
}

inline void RegisterConsentDialog() {
    engine::Templates::Register("Prefabs/UIGDPRConfirmDialog", [](engine::Transform*) {
        auto* go = Root("UIGDPRConfirmDialog");
        auto* dialog = go->AddComponent<OndrelSDK::UIGDPRConfirmDialog>();
        // The name decides which field receives the button: "Agree" fills mAgreeBtn, the other one
        // mDisagreeBtn.
        for (const char* name : {"Agree", "Disagree"}) {
            auto* button = engine::GameObject::Create<engine::RectTransform>(name, go->transform());
            (std::string(name) == "Agree" ? dialog->mAgreeBtn : dialog->mDisagreeBtn) =
                button->AddComponent<engine::Button>();
        }
        return go;
    });
}

// Stars are added in order, so mStars[0] is "Star1" and, with the default, mStars[4] is "Star5".
// The count is captured by value because the builder runs after this function has returned.
inline void RegisterRateDialog(int stars = 5) {
    engine::Templates::Register("Prefabs/UIRate", [stars](engine::Transform*) {
        auto* go = Root("UIRate");
        auto* dialog = go->AddComponent<OndrelSDK::UITipRate>();
        for (int i = 0; i < stars; ++i) {
            auto* star = engine::GameObject::Create<engine::RectTransform>("Star" + std::to_string(i + 1),
                                                                           go->transform());
            dialog->mStars.push_back(star->AddComponent<engine::Toggle>());
        }
        return go;
    });
}

}  // namespace sdkdialogs

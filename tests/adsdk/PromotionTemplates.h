/*
 * Registers builders for the promotion window and the quit dialog under the prefab names
 * "Prefabs/UIAdsWindow" and "Prefabs/UIAdQuit". Each builder makes an inactive root, adds the real
 * dialog component and hangs child objects below it, storing their components in the dialog's
 * fields. RegisterPromotionTemplates has to run before the SDK asks for either dialog, and again
 * after the templates have been cleared.
 */
#pragma once
// Bare templates for the two promotion dialogs, as a game registers them: the SDK fills in the
// picture and wires the buttons, the template only says what is where.
#include "adsdk/SelfAdInterstitial.h"
#include "adsdk/SelfAdQuitDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"

inline engine::GameObject* PromoChild(engine::Transform* parent, const char* name) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name);
    go->transform()->SetParent(parent, false);
    return go;
}

inline void RegisterPromotionTemplates() {
    engine::Templates::Register("Prefabs/UIAdsWindow", [](engine::Transform*) {
        auto* root = engine::GameObject::Create<engine::RectTransform>("UIAdsWindow");
        auto* d = root->AddComponent<OndrelSDK::SelfAdInterstitial>();
        auto* picture = PromoChild(root->transform(), "picture");
        d->uiAdImage = picture->AddComponent<engine::RawImage>();
        // The button shares the object with the image and is not stored in a field, unlike the
        // close button.
        picture->AddComponent<engine::Button>();
        d->uiAdTag = PromoChild(root->transform(), "tag")->AddComponent<engine::SpriteImage>();
        auto* close = PromoChild(root->transform(), "close");
        close->AddComponent<engine::SpriteImage>();
        d->uiCloseBtn = close->AddComponent<engine::Button>();
        // Handed over inactive, so that building the window does not yet show it.
        root->SetActive(false);
        return root;
    });
    engine::Templates::Register("Prefabs/UIAdQuit", [](engine::Transform*) {
        auto* root = engine::GameObject::Create<engine::RectTransform>("UIAdQuit");
        auto* d = root->AddComponent<OndrelSDK::SelfAdQuitDialog>();
        // All visible parts hang below this one child, so the dialog can treat its content apart
        // from the root that carries the component.
        auto* child = PromoChild(root->transform(), "content");
        d->uiChild = child;
        auto* picture = PromoChild(child->transform(), "picture");
        d->uiAdImage = picture->AddComponent<engine::RawImage>();
        picture->AddComponent<engine::Button>();
        d->uiCloseBtn = PromoChild(child->transform(), "close")->AddComponent<engine::Button>();
        d->uiMoreBtn = PromoChild(child->transform(), "more")->AddComponent<engine::Button>();
        d->uiExitBtn = PromoChild(child->transform(), "exit")->AddComponent<engine::Button>();
        root->SetActive(false);
        return root;
    });
}

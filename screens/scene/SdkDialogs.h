#pragma once
// The SDK's dialogs in the game's look: the game's own classes for the SDK's rate prompt and
// consent dialog (they add nothing to them), the templates the SDK makes its dialogs from, and the
// canvas the SDK puts its dialogs and ad views on, drawn above the game.
#include "adsdk/UIGDPRConfirmDialog.h"
#include "adsdk/UITipRate.h"

namespace engine {
class Canvas;
}

class UIRate : public OndrelSDK::UITipRate {};
class UIGdpr : public OndrelSDK::UIGDPRConfirmDialog {};

namespace polypuzzle {

// "Prefabs/UIRate" (the SDK's rate prompt, apart from the game's own "Prefabs/UITipRate"),
// "Prefabs/UIQuitWindow", "Prefabs/UIGDPRConfirmDialog" and the ad-loading overlay
// "Prefabs/UILoadingAds".
void RegisterSdkDialogTemplates();

// The SDK's canvas, above every canvas of the game and kept across scene changes; the SDK is
// given it at once, so its dialogs can show before the ads start.
engine::Canvas* BuildSdkCanvas();

// The loading scene's ad object: AdInit on a canvas of its own above the game's, kept across the
// scene change; its canvas becomes the SDK's.
engine::Canvas* BuildAdsObject();

}  // namespace polypuzzle

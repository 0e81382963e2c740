/*
 * Shows one app card: it picks a picture, decodes it in a routine and reports the show and the
 * click to analytics. pendingAsset_ is the state that ties the steps together: SetAsset fills it,
 * SetAssetTexture clears it when the load has ended, and OnEnable starts the load again while it
 * is still set. A card without a usable picture hides itself and announces that by message.
 */
#include "ads/UIAdPlacement.h"

#include "adsdk/AssetDownloader.h"
#include "adsdk/SelfAdPicture.h"
#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "common/Messenger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/io/Files.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/services/UrlOpener.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using engine::Log;

UIAdPlacement* UIAdPlacement::Create(engine::Transform* parent, SelfAdPlacementSize size,
                                     std::shared_ptr<SelfAdPlacementUnitData> data, std::function<void()> click) {
    engine::GameObject* go = engine::Templates::Instantiate(TEMPLATE, parent, engine::Templates::Placement::ResetLocal);
    auto* card = go->GetComponent<UIAdPlacement>();
    if (!card) {
        // The instance is removed before the throw, so no stray object stays under the parent.
        engine::DestroyImmediate(go);
        throw std::runtime_error(std::string(TEMPLATE) + " holds no UIAdPlacement");
    }
    card->adData = std::move(data);
    card->itemSize = size;
    card->mClickCallback = std::move(click);
    // SetSize and SetAsset read the fields set above, so they come last. SetAsset may already hide
    // the card, so the one returned can be inactive.
    card->SetSize();
    card->SetAsset();
    return card;
}

// Only the two list sizes have a shape; the others give 0 by 0, for which SetSize makes no
// texture.
glm::vec2 UIAdPlacement::SizeOf(SelfAdPlacementSize size) {
    switch (size) {
        case SelfAdPlacementSize::SIZE_CARD: return {550, 300};
        case SelfAdPlacementSize::SIZE_ITEM: return {310, 310};
        default: return {0, 0};
    }
}

void UIAdPlacement::SetSize() {
    const glm::vec2 size = SizeOf(itemSize);
    if (mRectTransform) mRectTransform->SetSizeDelta(size);
    // The empty texture holds the card's place until the picture is decoded.
    if (mImage && size.x > 0 && size.y > 0)
        mImage->SetTexture(engine::Texture::CreateEmpty(static_cast<int>(size.x), static_cast<int>(size.y),
                                                        engine::TextureFormat::RGBA8));
}

void UIAdPlacement::PictureMissing() {
    Messenger::Broadcast(SelfAdPlacement::AD_PLACEMENT_FILE_NOT_FOUND, this);
    // A blank card looks broken: it stays out of the list until it has a picture.
    gameObject()->SetActive(false);
}

void UIAdPlacement::SetAsset() {
    Log::Info("SelfAdPlacement: get asset");
    std::optional<OndrelSDK::SelfAdUnit> unit;
    if (adData) unit = adData->GetAdAsset(SelfAdPlacement::SLOT, itemSize);
    if (!unit) {
        Log::Info("SelfAdPlacement: asset is null");
        // Without this, OnEnable would load the previous picture when the card is shown again.
        pendingAsset_.reset();
        PictureMissing();
        return;
    }
    Log::Info("SelfAdPlacement: assetName: " + unit->assetName);
    marketUrl = unit->url;
    pendingAsset_ = *unit;
    // An inactive card just keeps the pending picture, and OnEnable loads it once the card is
    // shown.
    if (gameObject()->activeInHierarchy()) LoadPending();
}

void UIAdPlacement::OnEnable() {
    if (pendingAsset_) LoadPending();
}

void UIAdPlacement::LoadPending() {
    // A load cut short by the card going inactive starts again from here when it is back.
    StartRoutine(SetAssetTexture(*pendingAsset_));
}

// The unit is a copy because pendingAsset_, which it comes from, is reset while the routine still
// uses it. Each way out clears pendingAsset_; a routine stopped halfway leaves it set, which is
// what lets OnEnable start over.
engine::Routine UIAdPlacement::SetAssetTexture(OndrelSDK::SelfAdUnit unit) {
    if (unit.texture.empty()) {
        pendingAsset_.reset();
        co_return;
    }
    Log::Info("SelfAdPlacement: asset file path" + unit.texture);
    if (!engine::Files::Exists(unit.texture)) {
        Log::Info("SelfAdPlacement: asset file not found");
        pendingAsset_.reset();
        PictureMissing();
        co_return;
    }
    // Decoded off the frame loop and no larger than the screen: a small file may declare a huge
    // picture. One that does not decode leaves the card out, and its cached file goes.
    struct Result {
        bool ready = false;
        std::shared_ptr<engine::Texture> texture;
    };
    // The result is shared with the callback, so a decode that ends after the routine was stopped
    // still writes to live memory. ready tells a failed decode, with a null texture, from one
    // still running.
    auto result = std::make_shared<Result>();
    OndrelSDK::SelfAdPicture::DecodeFitted(unit.texture, OndrelSDK::SelfAdPicture::ShownSide(),
                                           [result](std::shared_ptr<engine::Texture> texture, const std::string&) {
                                               *result = {true, std::move(texture)};
                                           });
    while (!result->ready) co_await engine::NextFrame{};
    std::shared_ptr<engine::Texture> texture = result->texture;
    // Cleared before SetActive below, so an OnEnable caused by it does not start the same load
    // again.
    pendingAsset_.reset();
    if (!texture) {
        PictureMissing();
        co_return;
    }
    texture->SetFilter(engine::TextureFilter::Point);
    if (mImage) mImage->SetTexture(texture);
    gameObject()->SetActive(true);
    // Set once the picture is on the card, so a click reports the picture the player saw. For
    // "a.png" of app "x" the event carries "a.png_x".
    mCurrentAsset = unit;
    UmengEvent::Instance()->UmengOnEvent(UmengConst::AD_NATIVE_SHOW, unit.assetName + "_" + (adData ? adData->id : ""));
}

void UIAdPlacement::ReplaceData() {
    auto next = SelfAdPlacement::Instance()->GetRandomAdUnit();
    // With no loaded app to draw, the card keeps what it shows. The draw may also return the same
    // app again.
    if (!next) return;
    adData = std::move(next);
    SetAsset();
}

void UIAdPlacement::OnClick() {
    Log::Info("SelfAdPlacement: open url: " + marketUrl);
    engine::UrlOpener::OpenURL(marketUrl);
    const std::string name = mCurrentAsset ? mCurrentAsset->assetName : std::string();
    UmengEvent::Instance()->UmengOnEvent("ad_native_click", name + "_" + (adData ? adData->id : ""));
    // Comes after the link is opened and the click reported, since it overwrites marketUrl and
    // adData. The other sizes keep their app.
    if (itemSize == SelfAdPlacementSize::SIZE_ITEM) ReplaceData();
    if (mClickCallback) mClickCallback();
}

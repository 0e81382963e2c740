#pragma once
// One ad card in a picture list: a picture of a promoted app at the card's size; a tap opens the
// app's store page. A grid item shows another app after each tap; a card that has no picture to
// show hides itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/SelfAdPlacement.h"
#include "adsdk/SelfAdUnit.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class RawImage;
class RectTransform;
class Transform;
}  // namespace engine

class UIAdPlacement : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/UIAdPlacement";

    engine::RectTransform* mRectTransform = nullptr;
    engine::RawImage* mImage = nullptr;
    std::optional<OndrelSDK::SelfAdUnit> mCurrentAsset;
    std::function<void()> mClickCallback;
    std::string marketUrl;
    std::shared_ptr<SelfAdPlacementUnitData> adData;
    SelfAdPlacementSize itemSize = SelfAdPlacementSize::SIZE_CARD;

    static UIAdPlacement* Create(engine::Transform* parent, SelfAdPlacementSize size,
                                 std::shared_ptr<SelfAdPlacementUnitData> data, std::function<void()> click);
    // Card size in reference units (0 x 0 for the sizes that are not laid out).
    static glm::vec2 SizeOf(SelfAdPlacementSize size);

    void SetSize();
    void SetAsset();
    engine::Routine SetAssetTexture(OndrelSDK::SelfAdUnit unit);
    void ReplaceData();
    void OnClick();

protected:
    void OnEnable() override;

private:
    void PictureMissing();
    void LoadPending();
    // The picture to load once the card is in an active list (a page of the banner strip that is
    // not laid out yet is inactive, and an inactive card runs nothing).
    std::optional<OndrelSDK::SelfAdUnit> pendingAsset_;
};

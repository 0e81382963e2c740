#include "daily/UIBannerItem.h"

#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "daily/UITopicLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "screens/NamedPicture.h"
#include "screens/ScreenContext.h"
#include "screens/UILevel.h"

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

UIBannerItem::Route UIBannerItem::RouteOf(const std::string& bannerType, const std::string& bannerTitle) {
    if (bannerType.empty()) {
        if (Contains(bannerTitle, "Christmas")) return {Target::levelMap, false};
        return {Target::topic, bannerTitle == "Classic Puzzles"};
    }
    if (Contains(bannerType, "level")) return {Target::levelMap, false};
    if (Contains(bannerType, "topic")) return {Target::topic, Contains(bannerType, "nonumber")};
    return {};
}

void UIBannerItem::Awake() {
    mButtonBgs = UISprites::All();
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

UIBannerItem* UIBannerItem::Create(engine::Transform* parent, const std::string& bannerType,
                                   const std::string& bannerPic, const std::string& bannerTitle,
                                   const std::string& bannerdesc, const std::string& buttonTag,
                                   const std::string& buttonPic, const std::string& targetPics,
                                   std::function<void(UIDialog*)> click, std::function<void()> pictureMissing) {
    engine::GameObject* go = engine::Templates::Instantiate(TEMPLATE, parent);
    if (!go) return nullptr;
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    auto* item = go->GetComponent<UIBannerItem>();
    if (!item) return nullptr;
    item->mBannerType = bannerType;
    item->mBannerTitle = bannerTitle;
    item->mTargetPics = targetPics;
    if (item->mBgTitle) {
        item->mBgTitle->gameObject()->SetActive(!bannerTitle.empty());
        item->mBgTitle->SetText(bannerTitle);
    }
    if (item->mBgDesc) {
        item->mBgDesc->gameObject()->SetActive(!bannerdesc.empty());
        item->mBgDesc->SetText(bannerdesc);
    }
    if (item->mButtonText) item->mButtonText->SetText(buttonTag);
    item->mClickCallback = std::move(click);
    item->mPictureMissing = std::move(pictureMissing);
    item->SetImage(bannerPic, buttonPic);
    return item;
}

void UIBannerItem::SetImage(const std::string& banner, const std::string& button) {
    mBannerPicName = banner;
    engine::Ref<UIBannerItem> self(this);
    auto shown = [self, button](std::shared_ptr<engine::Texture> texture) {
        if (self) self->ShowPicture(std::move(texture), button);
    };
    loads_.Start(this, [banner, shown] { return NamedPicture::Load(banner, shown); });
}

void UIBannerItem::ShowPicture(std::shared_ptr<engine::Texture> texture, const std::string& button) {
    if (!texture) {
        // A banner without its picture would be a blank page.
        engine::Log::Warning("mosalo: banner picture missing: " + mBannerPicName);
        if (mPictureMissing) mPictureMissing();
        return;
    }
    if (mBg) mBg->SetTexture(std::move(texture));
    if (mButtonBg && !button.empty())
        if (auto sprite = UISprites::FirstContaining(mButtonBgs, button)) mButtonBg->SetSprite(sprite);
}

void UIBannerItem::OnClick() {
    UmengEvent::Instance()->UmengOnEvent(UmengConst::BANNER_CLICK, mBannerPicName);
    if (!screens) return;
    const Route route = RouteOf(mBannerType, mBannerTitle);
    const std::string title = mBannerTitle, pics = mTargetPics;
    if (route.target == Target::levelMap) {
        auto* map = dynamic_cast<UILevel*>(screens->uiLevel);
        if (!map) return;
        engine::Ref<UILevel> target(map);
        map->beforeShowCallback = [target, title, pics] {
            if (!target) return;
            target->SetTitle(title);
            target->levelIndex = -1;  // a banner's set is no level group: it offers no next one
            target->SetItems(pics);
        };
        if (mClickCallback) mClickCallback(map);
        UmengEvent::Instance()->UmengOnEvent(UmengConst::MENU_ITEM_CLICK, title);
        return;
    }
    if (route.target != Target::topic) return;
    auto* topic = dynamic_cast<UITopicLibrary*>(screens->uiTopicLibrary);
    if (!topic) return;
    engine::Ref<UITopicLibrary> target(topic);
    const bool noNumber = route.noNumber;
    topic->beforeShowCallback = [target, title, pics, noNumber] {
        if (!target) return;
        target->SetTitle(title, noNumber);
        target->SetItems(pics);
    };
    if (mClickCallback) mClickCallback(topic);
}

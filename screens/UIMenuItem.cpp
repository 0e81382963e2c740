#include "screens/UIMenuItem.h"

#include "catalog/DataManager.h"
#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "screens/NamedPicture.h"
#include "screens/UILevel.h"

void UIMenuItem::Awake() {
    mButtonBgs = UISprites::All();
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

UIMenuItem* UIMenuItem::Create(engine::Transform* parent, const std::string& /*menuType*/, const std::string& picName,
                               const std::string& title, const std::string& desc, const std::string& buttonTag,
                               const std::string& buttonPic, const std::string& targetPics,
                               std::function<void(UIDialog*)> click) {
    engine::GameObject* go = engine::Templates::Instantiate(TEMPLATE, parent);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    auto* item = go->GetComponent<UIMenuItem>();
    item->mMenuItemTitle = title;
    item->mTargetPics = targetPics;
    item->canClick = false;
    if (item->mBgTitle) {
        item->mBgTitle->gameObject()->SetActive(!title.empty());
        item->mBgTitle->SetText(title);
    }
    if (item->mBgDesc) {
        item->mBgDesc->gameObject()->SetActive(!desc.empty());
        item->mBgDesc->SetText(desc);
    }
    if (item->mButtonText) item->mButtonText->SetText(buttonTag);
    item->mMenuItemPicName = picName;
    item->SetImage(picName, buttonPic);
    item->SetGrayImage(picName);
    item->mClickCallback = std::move(click);
    return item;
}

void UIMenuItem::SetImage(const std::string& picName, const std::string& buttonPic) {
    engine::Ref<UIMenuItem> self(this);
    auto shown = [self, buttonPic](std::shared_ptr<engine::Texture> texture) {
        if (!self) return;
        if (self->mBg && texture) self->mBg->SetTexture(std::move(texture));
        if (self->mButtonBg && !buttonPic.empty())
            if (auto sprite = UISprites::FirstContaining(self->mButtonBgs, buttonPic)) self->mButtonBg->SetSprite(sprite);
    };
    loads_.Start(this, [picName, shown] { return NamedPicture::Load(picName, shown); });
}

void UIMenuItem::SetGrayImage(const std::string& picName) {
    engine::Ref<UIMenuItem> self(this);
    auto shown = [self](std::shared_ptr<engine::Texture> texture) {
        if (self && self->mBG_Gray && texture) self->mBG_Gray->SetTexture(std::move(texture));
    };
    loads_.Start(this, [picName, shown] { return NamedPicture::Load(picName + "_gray", shown); });
}

void UIMenuItem::SetState(const std::string& targetPics) {
    const auto pics = DataManager::Instance()->GetLevelsPics(targetPics);
    int finished = 0;
    for (const auto& pic : pics)
        if (DataLevel::Instance()->isFinishedLevel(pic.pic_id)) ++finished;
    if (levelCompletePro)
        levelCompletePro->SetKey("levels.group.finished", {{"finished", finished}, {"total", pics.size()}});
    if (imgDone) imgDone->SetActive(finished == static_cast<int>(pics.size()));
}

void UIMenuItem::OnClick() {
    if (!canClick) {
        if (showLocked && !lockedReason.empty()) showLocked(lockedReason);
        return;
    }
    if (!levelMap) return;
    UILevel* map = levelMap();
    if (!map) return;
    engine::Ref<UILevel> target(map);
    const std::string title = mMenuItemTitle, pics = mTargetPics;
    const int index = mLevelIndex;
    map->beforeShowCallback = [target, title, pics, index] {
        if (!target) return;
        target->SetTitle(title);
        target->levelIndex = index;
        target->SetItems(pics);
    };
    if (mClickCallback) mClickCallback(map);
    UmengEvent::Instance()->UmengOnEvent(UmengConst::MENU_ITEM_CLICK, mMenuItemTitle);
}

/*
 * Fills a row's texts, loads its pictures in the background and hands the level map over on a tap.
 * Fill stores the target pictures and the click handler that OpenLevelMap reads later, so it has
 * to come before the first tap. Both loaders give loads_ a factory that starts the load, and
 * OnEnable flushes loads_; their callbacks hold Refs, so a texture arriving after its row is gone
 * is dropped.
 */
#include "screens/PictureRow.h"

#include <utility>

#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "screens/NamedPicture.h"
#include "screens/UILevel.h"

namespace {

// An empty text hides its element.
void ShowText(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->gameObject()->SetActive(!value.empty());
    text->SetText(value);
}

}  // namespace

void PictureRow::Awake() {
    mButtonBgs = UISprites::All();
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void PictureRow::Fill(const std::string& title, const std::string& desc, const std::string& buttonTag,
                      const std::string& targetPics, std::function<void(UIDialog*)> click) {
    mTargetPics = targetPics;
    ShowText(mBgTitle, title);
    ShowText(mBgDesc, desc);
    if (mButtonText) mButtonText->SetText(buttonTag);
    mClickCallback = std::move(click);
}

void PictureRow::LoadPicture(const std::string& name, const std::string& buttonPic, std::function<void()> missing) {
    engine::Ref<PictureRow> self(this);
    auto shown = [self, buttonPic, missing](std::shared_ptr<engine::Texture> texture) {
        if (!self) return;
        // With no texture and no `missing`, the code falls through: the old picture stays, yet the
        // button still gets its background.
        if (!texture && missing) {
            missing();
            return;
        }
        if (self->mBg && texture) self->mBg->SetTexture(std::move(texture));
        if (self->mButtonBg && !buttonPic.empty())
            if (auto sprite = UISprites::FirstContaining(self->mButtonBgs, buttonPic)) self->mButtonBg->SetSprite(sprite);
    };
    loads_.Start(this, [name, shown] { return NamedPicture::Load(name, shown); });
}

void PictureRow::LoadInto(engine::RawImage* image, const std::string& name) {
    engine::Ref<PictureRow> self(this);
    // The image gets its own Ref because it can be destroyed while the row lives on.
    engine::Ref<engine::RawImage> target(image);
    auto shown = [self, target](std::shared_ptr<engine::Texture> texture) {
        if (self && target && texture) target->SetTexture(std::move(texture));
    };
    loads_.Start(this, [name, shown] { return NamedPicture::Load(name, shown); });
}

void PictureRow::OpenLevelMap(UILevel* map, const std::string& title, int levelIndex) {
    if (!map) return;
    engine::Ref<UILevel> target(map);
    // Copied now because the callback runs later, when another Fill may have replaced mTargetPics.
    const std::string pics = mTargetPics;
    // Set before the click handler receives the map, since that handler may show it.
    map->beforeShowCallback = [target, title, pics, levelIndex] {
        if (!target) return;
        target->SetTitle(title);
        target->levelIndex = levelIndex;
        target->SetItems(pics);
    };
    if (mClickCallback) mClickCallback(map);
    UmengEvent::Instance()->UmengOnEvent(UmengConst::MENU_ITEM_CLICK, title);
}

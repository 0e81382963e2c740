/*
 * Fills the pop-up with a level group's title and picture and reports the group when the offer is
 * taken. SetData has to run before PlayNow, which passes on the index stored there.
 */
#include "screens/UITipUnLockMenu.h"

#include "catalog/DataManager.h"
#include "common/Utils.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "screens/NamedPicture.h"

void UITipUnLockMenu::SetData(int index) {
    levelIndex = index;
    const auto groups = DataManager::Instance()->GetGameLevels();
    if (index < 0 || index >= static_cast<int>(groups.size())) {
        engine::Log::Warning("mosalo: no level group " + std::to_string(index));
        return;
    }
    if (menuName) menuName->SetText(groups[index].level_title);
    SetImage(groups[index].level_pic);
}

void UITipUnLockMenu::SetImage(const std::string& picture) {
    if (!mBg) return;
    // The load can finish after the pop-up is destroyed; the callback checks this reference before
    // touching the image.
    engine::Ref<UITipUnLockMenu> self(this);
    // A missing group picture leaves the image empty.
    StartRoutine(NamedPicture::Load(picture, [self](std::shared_ptr<engine::Texture> texture) {
                     if (self && self->mBg && texture) self->mBg->SetTexture(std::move(texture));
                 }).Labelled("group picture " + picture));
}

// The callback is moved into a local, so it stays alive while it runs even if it sets `unlocked`
// anew.
void UITipUnLockMenu::PlayNow() {
    Close(false);
    // The dialog is gone by the time the map moves on.
    if (auto then = std::move(unlocked)) then(levelIndex);
}

#include "screens/UITipUnLockMenu.h"

#include "catalog/DataManager.h"
#include "common/Utils.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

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
    if (!mBg || picture.empty()) return;
    const std::string local = engine::Paths::persistentDataPath() + "/" + picture + ".png";
    if (Kelmot::Utils::isFileExists(local)) {
        StartRoutine(Kelmot::Utils::SetTexture(mBg, "file:///" + local));
        return;
    }
    const std::string shipped =
        engine::Assets::ResolvePath("Textures/" + picture, engine::Assets::ImageExtensions());
    // A missing group picture leaves the image empty.
    if (!shipped.empty()) mBg->SetTexture(engine::Texture::LoadFile(shipped));
}

void UITipUnLockMenu::PlayNow() {
    Close(false);
    // Switching the level map to group `levelIndex` joins here with the level map screen, which
    // the main scene does not carry yet.
}

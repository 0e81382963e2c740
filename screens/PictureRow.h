#pragma once
// A row of a picture list made from a catalogue row: the picture over the row, a title and a
// description that hide when empty, a button with a caption, and the pictures the row leads to.
// The library's banners (daily/UIBannerItem) and the level menu's cards (UIMenuItem) are such rows;
// each adds where a tap leads.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "screens/DeferredRoutines.h"
#include "screens/UISprites.h"

namespace engine {
class RawImage;
class SpriteImage;
class Text;
class Texture;
}  // namespace engine
class UIDialog;
class UILevel;

class PictureRow : public engine::Component {
public:
    engine::RawImage* mBg = nullptr;
    engine::Text* mBgTitle = nullptr;
    engine::Text* mBgDesc = nullptr;
    engine::Text* mButtonText = nullptr;
    engine::SpriteImage* mButtonBg = nullptr;
    std::string mTargetPics;
    std::function<void(UIDialog*)> mClickCallback;
    UISprites::List mButtonBgs;  // every interface sprite, for the button's background

    virtual void OnClick() = 0;

protected:
    // A row of class T from its template under `parent`, at the parent's origin and unscaled; null
    // when the template is missing or makes no T.
    template <class T>
    static T* Instantiate(const char* templatePath, engine::Transform* parent) {
        engine::GameObject* go = engine::Templates::Instantiate(templatePath, parent);
        if (!go) return nullptr;
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalScale({1, 1, 1});
        return go->GetComponent<T>();
    }
    // The texts, the pictures it leads to and the tap's handler.
    void Fill(const std::string& title, const std::string& desc, const std::string& buttonTag,
              const std::string& targetPics, std::function<void(UIDialog*)> click);
    // Loads the named picture into mBg, then gives the button the first interface sprite whose
    // name contains `buttonPic`. Without the picture, `missing` runs instead when it is set.
    void LoadPicture(const std::string& name, const std::string& buttonPic, std::function<void()> missing = {});
    // Loads the named picture into `image` (no button).
    void LoadInto(engine::RawImage* image, const std::string& name);
    // Fills the level map with `pics` under `title` as it shows, hands it to the click handler and
    // reports the tap ("menu_item_click" with the title). `levelIndex` is the level group's place
    // in the catalogue, -1 for a set that is no level group.
    void OpenLevelMap(UILevel* map, const std::string& title, int levelIndex);

    void Awake() override;
    void OnEnable() override { loads_.Flush(this); }

private:
    DeferredRoutines loads_;
};

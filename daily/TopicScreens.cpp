/*
 * Makes the library's banners and the topic library they open. BuildTopicLibrary registers the
 * banner template as its first step, and the function from BannerMaker instantiates that template
 * by name, so the template has to be registered before the first banner is made. The maker hands a
 * banner a pointer to the screen set, and the banner looks its target screen up there at the tap,
 * not when it is made.
 */
#include "daily/TopicScreens.h"

#include <functional>
#include <utility>

#include "catalog/DataManager.h"
#include "daily/UIBannerItem.h"
#include "daily/UITopicLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "screens/UIControl.h"
#include "screens/scene/ListScreenParts.h"
#include "screens/scene/MainSceneStyle.h"

namespace polypuzzle {
namespace {

using namespace style;
using namespace listparts;
using engine::RectTransform;
using engine::TextAnchor;

constexpr glm::vec2 kBanner{640, 260};

// The library's banner: the picture over the whole page, title and description on a band, a button.
engine::GameObject* MakeBanner(engine::Transform* parent) {
    auto* root = Fill("UIBannerItem", parent);
    // Switched off while the parts are added and on again at the end, so no active banner exists
    // with its fields still unset.
    root->gameObject()->SetActive(false);
    Image(root, "", {0, 0, 0, 0});  // takes the tap everywhere on the page
    root->gameObject()->AddComponent<engine::Button>();
    auto* picture = Fill("Picture", root);
    auto* raw = picture->gameObject()->AddComponent<engine::RawImage>();
    // The picture covers the root's tap area, so it must let the pointer through to the button
    // there.
    raw->SetRaycastTarget(false);
    auto* band = Rect("Band", root, {0.5f, 0}, {0, 55}, {kBanner.x, 110});
    Image(band, "", {0, 0, 0, 0.35f}, false);
    auto* title = Label(Rect("Title", band, {0, 0.5f}, {230, 20}, {420, 50}), "", 34, kPaper, TextAnchor::MiddleLeft);
    auto* desc = Label(Rect("Desc", band, {0, 0.5f}, {230, -24}, {420, 40}), "", 22, kPaper, TextAnchor::MiddleLeft);
    auto* button = Rect("Button", band, {1, 0.5f}, {-100, 0}, {170, 72});
    engine::SpriteImage* buttonBg = Image(button, "pill_small", kCoral, false);
    auto* caption =
        Label(Rect("Caption", button, {0.5f, 0.5f}, {0, 2}, {170, 60}), "", 28, kPaper, TextAnchor::MiddleCenter);

    auto* banner = root->gameObject()->AddComponent<UIBannerItem>();
    banner->mBg = raw;
    banner->mBgTitle = title;
    banner->mBgDesc = desc;
    banner->mButtonText = caption;
    banner->mButtonBg = buttonBg;
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

}  // namespace

void RegisterBannerTemplate() { engine::Templates::Register(UIBannerItem::TEMPLATE, &MakeBanner); }

// The returned function keeps the bare `screens` pointer and passes it on, so the set must outlive
// both that function and the banners. The result is null when the template yields no banner, which
// the caller has to expect.
UILibrary::BannerFactory BannerMaker(const ScreenSet* screens) {
    return [screens](engine::Transform* page, const DataBanner& b, std::function<void(UIDialog*)> click,
                     std::function<void()> pictureMissing) -> engine::Component* {
        UIBannerItem* banner =
            UIBannerItem::Create(page, b.banner_type, b.banner_pic, b.banner_title, b.banner_desc, b.button_tag,
                                 b.button_pic, b.target_pics, std::move(click), std::move(pictureMissing));
        if (banner) banner->screens = screens;
        return banner;
    };
}

UITopicLibrary* BuildTopicLibrary(RectTransform* canvas, UIControl& control) {
    RegisterBannerTemplate();
    // The topic library.
    RectTransform* topicRect = Screen("UITopicLibrary", canvas);
    auto* topic = topicRect->gameObject()->AddComponent<UITopicLibrary>();
    topic->context = control.Context();
    topic->mScroll = FullGrid(topicRect);
    topic->mParent = topic->mScroll->content();
    topic->mTitle = TitleWithBack(topicRect, topic);
    control.uiTopicLibrary = topic;
    // Context, scroll, content parent and title are all set before the switch-on, so both it and
    // the Close below work on a fully wired screen.
    topicRect->gameObject()->SetActive(true);
    // The topic library starts closed until a banner opens it.
    topic->Close(false);
    return topic;
}

}  // namespace polypuzzle

// The templates of the SDK's two promotion dialogs in the game's look: the full-screen
// promotion ("Prefabs/UIAdsWindow") and the quit dialog with a promoted app ("Prefabs/UIAdQuit"),
// and the in-house ad card of the picture lists ("Prefabs/UIAdPlacement").
// The SDK puts the picture in and wires the buttons; these say only what is where.
#include <algorithm>

#include "ads/UIAdPlacement.h"
#include "adsdk/SelfAdInterstitial.h"
#include "adsdk/SelfAdQuitDialog.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "screens/scene/MainSceneParts.h"
#include "screens/scene/MainSceneStyle.h"

namespace polypuzzle {
namespace {

using namespace style;
using engine::RectTransform;
using engine::TextAnchor;

constexpr glm::vec4 kShade{0.08f, 0.09f, 0.12f, 0.88f};  // behind a full-screen promotion

// Keeps a portrait layout of a fixed size whole on any screen: scaled down (never up) until it
// fits inside its parent, so a wide window shows all of it, smaller.
class FitInside : public engine::Component {
public:
    glm::vec2 design{720, 1280};

protected:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override {
        auto* parent = dynamic_cast<RectTransform*>(transform()->parent());
        if (!parent) return;
        const engine::Rect area = parent->rect();
        const float s = std::min({1.0f, area.width / design.x, area.height / design.y});
        if (s > 0 && transform()->localScale().x != s) transform()->SetLocalScale({s, s, 1});
    }
};

RectTransform* FittedLayout(RectTransform* root, glm::vec2 design) {
    auto* layout = Rect("Layout", root, {0.5f, 0.5f}, {0, 0}, design);
    layout->gameObject()->AddComponent<FitInside>()->design = design;
    return layout;
}

// A picture on a white card; tapping it is the SDK's store link.
engine::RawImage* Picture(RectTransform* parent, glm::vec2 pos, glm::vec2 size) {
    auto* card = Rect("Card", parent, {0.5f, 0.5f}, pos, size + glm::vec2(24, 24));
    Image(card, "panel_small", kPaper);
    auto* r = Rect("Picture", card, {0.5f, 0.5f}, {0, 0}, size);
    auto* picture = r->gameObject()->AddComponent<engine::RawImage>();
    Clickable(r, {});
    return picture;
}

engine::GameObject* BuildAdsWindow(engine::Transform* parent) {
    auto* root = Fill("UIAdsWindow", parent);
    Image(Fill("Shade", root), "", kShade);  // takes the taps aimed at the game behind
    auto* dialog = root->gameObject()->AddComponent<OndrelSDK::SelfAdInterstitial>();
    dialog->uiAdImage = Picture(FittedLayout(root, {720, 1280}), {0, -10}, {594, 1056});
    auto* pictureRect = static_cast<RectTransform*>(dialog->uiAdImage->gameObject()->transform());
    auto* tag = Rect("Tag", pictureRect, {0, 1}, {58, -34}, {92, 44});
    dialog->uiAdTag = Image(tag, "pill_small", kSun, false);
    LabelAt(tag, "sdk.promo.adTag", 24, kInk, {0.5f, 0.5f}, {0, 0}, {92, 44})->SetRaycastTarget(false);
    auto* hint = Rect("Hint", pictureRect, {0.5f, 0}, {0, 70}, {300, 76});
    Image(hint, "pill", glm::vec4(kPaper.r, kPaper.g, kPaper.b, 0.92f), false);
    LabelAt(hint, "sdk.promo.tapToPlay", 30, kInk, {0.5f, 0.5f}, {0, 0}, {300, 76})->SetRaycastTarget(false);
    dialog->uiCloseBtn = RoundButton("Close", pictureRect, {1, 1}, {-50, -50}, "icon_close", {}, 80);
    root->gameObject()->SetActive(false);  // opens once its picture is in
    return root->gameObject();
}

engine::GameObject* BuildAdQuit(engine::Transform* parent) {
    auto* root = Fill("UIAdQuit", parent);
    Image(Fill("Mask", root), "", kDim);
    auto* dialog = root->gameObject()->AddComponent<OndrelSDK::SelfAdQuitDialog>();
    auto* panel = Rect("Panel", FittedLayout(root, {680, 1060}), {0.5f, 0.5f}, {0, 0}, {640, 1010});
    Image(panel, "panel_large", kPaper);
    dialog->uiChild = panel->gameObject();
    LabelAt(panel, "sdk.promo.quit.title", 44, kInk, {0.5f, 1}, {0, -72}, {560, 70});
    LabelAt(panel, "sdk.promo.quit.body", 28, kInkSoft, {0.5f, 1}, {0, -126}, {560, 44});
    dialog->uiAdImage = Picture(panel, {0, -20}, {351, 624});
    auto* cross = Rect("Close", panel, {1, 1}, {-50, -50}, {72, 72});
    Image(cross, "circle", kBackdrop);
    Image(Rect("Icon", cross, {0.5f, 0.5f}, {0, 0}, {40, 40}), "icon_close", kInkSoft, false);
    dialog->uiCloseBtn = Clickable(cross, {});
    dialog->uiMoreBtn = PillButton("More", panel, {0.5f, 0}, {-140, 92}, "sdk.promo.quit.stay", kTeal, {}, {}, {250, 100});
    dialog->uiExitBtn = PillButton("Exit", panel, {0.5f, 0}, {140, 92}, "sdk.promo.quit.exit", kCoral, {}, {}, {250, 100});
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

// An in-house ad card of the picture lists: the picture is the card; a tag says it is an ad.
engine::GameObject* BuildAdPlacement(engine::Transform* parent) {
    auto* r = Rect("UIAdPlacement", parent, {0.5f, 0.5f}, {0, 0}, {550, 300});
    auto* card = r->gameObject()->AddComponent<UIAdPlacement>();
    card->mRectTransform = r;
    card->mImage = r->gameObject()->AddComponent<engine::RawImage>();
    Clickable(r, [card] { card->OnClick(); });
    auto* tag = Rect("Tag", r, {0, 1}, {50, -28}, {76, 36});
    Image(tag, "pill_small", kSun, false);
    LabelAt(tag, "sdk.promo.adTag", 22, kInk, {0.5f, 0.5f}, {0, 0}, {76, 36})->SetRaycastTarget(false);
    return r->gameObject();
}

}  // namespace

void RegisterPromotionTemplates() {
    engine::Templates::Register(UIAdPlacement::TEMPLATE, BuildAdPlacement);
    engine::Templates::Register(std::string("Prefabs/") + OndrelSDK::SelfAdInterstitial::TEMPLATE_NAME,
                                BuildAdsWindow);
    engine::Templates::Register(std::string("Prefabs/") + OndrelSDK::SelfAdQuitDialog::TEMPLATE_NAME, BuildAdQuit);
}

}  // namespace polypuzzle

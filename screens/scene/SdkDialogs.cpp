/*
 * Builds the rate, quit, consent and ad-loading dialogs as hidden object trees, and the two
 * canvases for the ad side of the game. RegisterSdkDialogTemplates ties each builder to the
 * template name it is created by, so the builders run only when a template is asked for. Three of
 * them share MakeFrame, which makes the mask, the card and the dialog component; the loading
 * overlay is put together by hand. A component on each card shrinks it to the room it has. Both
 * canvases use the same sorting order and survive scene changes.
 */
#include "screens/scene/SdkDialogs.h"

#include <algorithm>
#include <string>

#include "ads/AdInit.h"
#include "adsdk/AdSdk.h"
#include "adsdk/UIQuitWindow.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/scene/MainSceneStyle.h"

namespace polypuzzle {
namespace {

using namespace style;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

// The canvas of the SDK's dialogs draws above the game's (order 0) and its pop-ups.
constexpr int kSdkCanvasOrder = 100;

// Keeps a card inside the room its dialog has: on a short, wide window the card shrinks (never
// grows) so that it and its buttons stay on screen.
class FitCard : public engine::Component {
protected:
    // Fitted on enabling, so the card does not first appear at the wrong scale, and again every
    // frame, so it follows a window being resized.
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    // Works out one scale for both axes from the tighter one. A 620 by 600 card needs 660 by 640
    // with the margin; in a room of 1280 by 480 the ratios are 1.94 and 0.75, so it is drawn at
    // 0.75. In a larger room the 1 wins and the card keeps its size.
    void Fit() {
        auto* card = static_cast<RectTransform*>(transform());
        auto* room = dynamic_cast<RectTransform*>(card->parent());
        if (!room) return;
        // sizeDelta equals the card's size only because its anchors meet in one point; a stretched
        // card would give a wrong need. It does not change with the scale, so the result does not
        // feed back into the next frame.
        const glm::vec2 need = card->sizeDelta() + glm::vec2(kMargin);
        const glm::vec2 have = room->rect().size();
        // A card without a size yet is left alone, which also keeps the divisions below from
        // dividing by zero.
        if (need.x <= 0 || need.y <= 0) return;
        const float s = std::min({1.0f, have.x / need.x, have.y / need.y});
        // Written only on a change, so a card that already fits is not touched each frame.
        if (card->localScale() != glm::vec3(s, s, 1)) card->SetLocalScale({s, s, 1});
    }
    static constexpr float kMargin = 40;
};

struct Frame {
    GameObject* root = nullptr;
    RectTransform* panel = nullptr;
};

// Root filling the parent, a dimming mask that takes the taps aimed behind it, and the card; the
// SDK's dialogs show and close at once, without clips.
template <class T>
Frame MakeFrame(const std::string& name, engine::Transform* parent, const std::string& panelSprite, glm::vec2 size,
                T*& dialog) {
    // The mask is created before the panel and so lies behind it. The dialog component goes on the
    // root, so it governs mask and card together. `dialog` is filled in here: callers must run
    // this before making closures that copy the pointer.
    Frame f;
    auto* root = Fill(name, parent);
    f.root = root->gameObject();
    Image(Fill("Mask", root), "", kDim);
    f.panel = Rect("Panel", root, {0.5f, 0.5f}, {0, 0}, size);
    Image(f.panel, panelSprite, kPaper);
    f.panel->gameObject()->AddComponent<FitCard>();
    dialog = f.root->AddComponent<T>();
    return f;
}

// `y` is measured from the card's centre, upwards. Neither image takes raycasts, as the badge is
// only decoration.
void Badge(RectTransform* panel, const std::string& icon, glm::vec4 color, float y) {
    auto* badge = Rect("Badge", panel, {0.5f, 0.5f}, {0, y}, {150, 150});
    Image(badge, "circle", kBackdrop, false);
    Image(Rect("Icon", badge, {0.5f, 0.5f}, {0, 0}, {92, 92}), icon, color, false);
}

// A quiet text button for the choice that is not pressed on the player.
engine::Button* TextButton(const std::string& name, RectTransform* panel, glm::vec2 pos, const engine::Caption& caption,
                           std::function<void()> click) {
    // The invisible image is what receives the tap, so the whole 420 by 70 area works and not just
    // the letters; the label lets raycasts through to it.
    auto* r = Rect(name, panel, {0.5f, 0}, pos, {420, 70});
    Image(r, "", {1, 1, 1, 0});
    Label(r, caption, 30, kInkSoft, TextAnchor::MiddleCenter)->SetRaycastTarget(false);
    return Clickable(r, std::move(click));
}

// The star toggles are handed to the dialog in mStars, and what a chosen star does is left to it.
// Like the other builders here, this returns the root switched off, so creating the template shows
// nothing yet.
GameObject* BuildRate(engine::Transform* parent) {
    UIRate* dialog = nullptr;
    Frame f = MakeFrame("UIRate", parent, "panel_medium", {620, 480}, dialog);
    CloseCross(f.panel, [dialog] { dialog->OnCloseClick(); });
    Title(f.panel, "sdk.rate.title", -90);
    Body(f.panel, "sdk.rate.body", {0, 40}, {500, 60}, 28);
    dialog->mStars = StarRow(f.panel, 130);
    f.root->SetActive(false);
    return f.root;
}

// The cross and Stay both just close the dialog; the plain text button alone leads to Exit.
GameObject* BuildQuit(engine::Transform* parent) {
    OndrelSDK::UIQuitWindow* dialog = nullptr;
    Frame f = MakeFrame(OndrelSDK::UIQuitWindow::TEMPLATE_NAME, parent, "panel_medium", {620, 600}, dialog);
    CloseCross(f.panel, [dialog] { dialog->Close(); });
    Title(f.panel, "sdk.quit.title", -80);
    Badge(f.panel, "icon_exit", kCoral, 90);
    Body(f.panel, "sdk.quit.body", {0, -30}, {520, 70});
    PillButton("Stay", f.panel, {0.5f, 0}, {0, 160}, "sdk.quit.stay", kTeal, [dialog] { dialog->Close(); },
               "icon_play");
    TextButton("Exit", f.panel, {0, 64}, "sdk.quit.exit", [dialog] { dialog->Exit(); });
    f.root->SetActive(false);
    return f.root;
}

// Has no close cross: the card offers only agreeing or disagreeing. Both buttons are made without
// a click action and given to the dialog through its fields.
GameObject* BuildConsent(engine::Transform* parent) {
    UIGdpr* dialog = nullptr;
    Frame f = MakeFrame("UIGDPRConfirmDialog", parent, "panel_large", {640, 820}, dialog);
    Title(f.panel, "sdk.consent.title", -80);
    Badge(f.panel, "icon_shield", kTeal, 200);
    Body(f.panel,
         "sdk.consent.body",
         {0, -40}, {540, 260}, 28);
    dialog->mAgreeBtn = PillButton("Agree", f.panel, {0.5f, 0}, {0, 170}, "sdk.consent.agree", kTeal, nullptr, "icon_check");
    dialog->mDisagreeBtn = TextButton("Disagree", f.panel, {0, 64}, "sdk.consent.disagree", nullptr);
    f.root->SetActive(false);
    return f.root;
}

// The overlay that covers the game while an interstitial is on its way.
GameObject* BuildLoadingAds(engine::Transform* parent) {
    // There is no button here, so the player cannot dismiss the overlay from the card. It carries
    // the plain UIDialog component, which is enough for showing and closing it.
    auto* root = Fill("UILoadingAds", parent);
    Image(Fill("Mask", root), "", kDim);
    auto* card = Rect("Panel", root, {0.5f, 0.5f}, {0, 0}, {460, 200});
    Image(card, "panel_medium", kPaper);
    card->gameObject()->AddComponent<FitCard>();
    Label(card, "sdk.loadingAd", 34, kInk, TextAnchor::MiddleCenter)->SetRaycastTarget(false);
    root->gameObject()->AddComponent<OndrelSDK::UIDialog>();
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

}  // namespace

// Must run before any of these dialogs is asked for by name. The quit dialog's name comes from its
// class constant, which also names its root object, so the two cannot drift apart.
void RegisterSdkDialogTemplates() {
    using engine::Templates;
    Templates::Register("Prefabs/UIRate", BuildRate);
    Templates::Register(std::string("Prefabs/") + OndrelSDK::UIQuitWindow::TEMPLATE_NAME, BuildQuit);
    Templates::Register("Prefabs/UIGDPRConfirmDialog", BuildConsent);
    Templates::Register("Prefabs/UILoadingAds", BuildLoadingAds);
}

// Makes the object that starts the ads, with its own canvas. The order matters: it is inactive
// while AdInit is added and given uiRoot, and is activated last.
engine::Canvas* BuildAdsObject() {
    auto* go = GameObject::Create<RectTransform>("AdsObject");
    go->SetActive(false);  // AdInit starts once its canvas is set
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSdkCanvasOrder);
    engine::DontDestroyOnLoad(go);
    go->AddComponent<AdInit>()->uiRoot = canvas;
    go->SetActive(true);
    return canvas;
}

// Gives the SDK's canvas, making it only when there is none. If the SDK already holds an object
// with a Canvas, that one is returned and nothing else is done, so repeated calls do not stack
// canvases.
engine::Canvas* BuildSdkCanvas() {
    OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();
    if (GameObject* existing = sdk->canvasGo.Get())
        if (auto* canvas = existing->GetComponent<engine::Canvas>()) return canvas;
    auto* go = GameObject::Create<RectTransform>("AdCanvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSdkCanvasOrder);
    engine::DontDestroyOnLoad(go);
    // Called last, when the object already has its canvas, order and lifetime set.
    sdk->InitWidgets(go);
    return canvas;
}

}  // namespace polypuzzle

/*
 * Builds the loading scene in code: a camera, a canvas with logo, title and progress bar, the ads
 * object and finally the loader that drives the bar. Registering only stores a function, and the
 * objects are made when the scene is activated or BuildLoadingScene is called. The loader comes
 * last because it is handed the bar, its fill, its text and the ads object.
 */
#include "daily/LoadingScene.h"

#include <memory>
#include <string>

#include "daily/DataDailyChallenge.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "screens/UILoadingScene.h"
#include "screens/UISprites.h"
#include "screens/scene/MainSceneParts.h"
#include "screens/scene/SdkDialogs.h"

namespace polypuzzle {
namespace {

// Both anchors sit at the same point, so the size does not stretch with the parent and the
// position is an offset from that point.
engine::RectTransform* Rect(const char* name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    auto* r = static_cast<engine::RectTransform*>(engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
    r->SetAnchors(anchor, anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

// An interface sprite from "UI/<name>", or none when it does not ship (the image keeps its colour).
std::shared_ptr<engine::Sprite> UiSprite(const std::string& name) { return UISprites::Get(name); }

}  // namespace

void RegisterLoadingScene() { engine::SceneManager::Register(kLoadingSceneName, {{}, [] { BuildLoadingScene(); }}); }

void BuildLoadingScene() {
    auto* camObject = engine::GameObject::Create("LoadingCamera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<engine::Camera>()->SetBackgroundColor({0.96f, 0.95f, 0.92f, 1});

    auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Transform* root = canvasObject->transform();

    auto* logo = Rect("Logo", root, {0.5f, 0.5f}, {0, 160}, {420, 420})->gameObject()->AddComponent<engine::SpriteImage>();
    logo->SetSprite(UiSprite("logo"));
    logo->SetRaycastTarget(false);

    auto* title = Rect("Title", root, {0.5f, 0.5f}, {0, -112}, {640, 96})->gameObject()->AddComponent<engine::Text>();
    title->SetText(kGameName);
    title->SetFontSize(64);
    title->SetColor({0.24f, 0.25f, 0.3f, 1});
    title->SetAlignment(engine::TextAnchor::MiddleCenter);
    title->SetRaycastTarget(false);

    // Track, fill and percentage all hang on this object, so switching it on or off shows or hides
    // them together.
    auto* bar = Rect("LoadingBar", root, {0.5f, 0.5f}, {0, -220}, {480, 36});
    bar->gameObject()->SetActive(false);  // shows with the first progress step
    auto* track = bar->gameObject()->AddComponent<engine::SpriteImage>();
    track->SetColor({0.82f, 0.8f, 0.76f, 1});
    track->SetRaycastTarget(false);
    // Four units smaller than the track on each side (472 by 28 inside 480 by 36), which leaves
    // the track visible as a rim.
    auto* fillRect = Rect("Progress", bar, {0.5f, 0.5f}, {0, 0}, {472, 28});
    auto* fill = fillRect->gameObject()->AddComponent<engine::SpriteImage>();
    fill->SetColor({0.36f, 0.66f, 0.52f, 1});
    fill->SetType(engine::SpriteImage::Type::Filled);
    fill->SetFillMethod(engine::SpriteImage::FillMethod::Horizontal);
    // The fill starts empty, so the bar shows no progress until the loader raises the amount.
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    auto* textRect = Rect("Percent", bar, {0.5f, 0.5f}, {0, -52}, {200, 50});
    auto* text = textRect->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(30);
    text->SetColor({0.3f, 0.3f, 0.3f, 1});
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);

    // The ads start with the loading scene; their dialogs' templates must be there already.
    RegisterSdkDialogTemplates();
    RegisterPromotionTemplates();
    engine::Canvas* ads = BuildAdsObject();

    auto* loaderObject = engine::GameObject::Create("UILoadingScene");
    // Kept inactive until its fields and first step are set, so that nothing it does on becoming
    // active can find them missing.
    loaderObject->SetActive(false);
    auto* loader = loaderObject->AddComponent<UILoadingScene>();
    loader->adsObject = ads->gameObject();
    loader->mLoadingBar = bar->gameObject();
    loader->mLoadingProgress = fill;
    loader->mLoadingText = text;
    // Handed over as a function, so building the scene does not touch the daily record; the
    // missing months are added when the loader runs this step.
    loader->firstStep = [] { DataDailyChallenge::Instance()->isNeedAddOneMonth(); };
    loaderObject->SetActive(true);
}

}  // namespace polypuzzle

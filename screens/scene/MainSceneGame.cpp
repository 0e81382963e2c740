// The game screen's bars, switches, tips and finishing layout, built around the tray and the hint
// drop target that the game scene parts already hold.
#include <glm/glm.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/io/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIConfetti.h"
#include "puzzle/UIGame.h"
#include "puzzle/UIPaintBoard.h"
#include "puzzle/UIPeekButton.h"
#include "screens/scene/MainSceneParts.h"
#include "screens/scene/MainSceneStyle.h"

namespace polypuzzle {
namespace {

using namespace style;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

constexpr float kTrayHeight = 240;

std::shared_ptr<engine::Texture> UiTexture(const std::string& name) {
    auto sprite = Sprite(name);
    return sprite ? sprite->texture : nullptr;
}

RectTransform* RectOf(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// A tip bubble with one line of text, hidden until its switch asks for it. The bubble's arrow
// touches `target` (a point in `anchor` space): the bubble sits above the target when `above`
// (arrow pointing down), else below it, with the arrow at its left or right end.
GameObject* Tip(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 target, bool above,
                bool arrowLeft, const engine::Caption& text, const std::string& clip) {
    // The arrow's tip in the bubble picture, from its centre (pointing up, at the right end).
    constexpr glm::vec2 kArrow{162, 61};
    const glm::vec2 arrow{arrowLeft ? -kArrow.x : kArrow.x, above ? -kArrow.y : kArrow.y};
    auto* r = Rect(name, parent, anchor, target - arrow, {460, 130});
    auto* bubble = r->gameObject()->AddComponent<engine::RawImage>();
    bubble->SetTexture(UiTexture("tip_bubble"));
    bubble->SetColor(kInk);
    bubble->SetRaycastTarget(false);
    bubble->SetUvRect({arrowLeft ? 1.0f : 0.0f, above ? 1.0f : 0.0f, arrowLeft ? -1.0f : 1.0f, above ? -1.0f : 1.0f});
    auto* caption = Rect("Caption", r, {0.5f, 0.5f}, {0, above ? 8.0f : -8.0f}, {420, 100});
    Label(caption, text, 26, kPaper, TextAnchor::MiddleCenter)->SetWrap(true);
    PopClips(r->gameObject(), clip);
    r->gameObject()->SetActive(false);
    return r->gameObject();
}

// A round switch with an "on" and an "off" face; returns the button.
engine::Button* Switch(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                       const std::string& icon, GameObject*& on, GameObject*& off,
                       std::function<void()> click) {
    auto* r = Rect(name, parent, anchor, pos, {104, 104});
    Image(r, "round_button", kPaper);
    auto* onFace = Fill("On", r);
    Image(Rect("Icon", onFace, {0.5f, 0.5f}, {0, 3}, {58, 58}), icon, kCoral, false);
    auto* offFace = Fill("Off", r);
    Image(Rect("Icon", offFace, {0.5f, 0.5f}, {0, 3}, {58, 58}), icon, kOff, false);
    on = onFace->gameObject();
    off = offFace->gameObject();
    return Clickable(r, std::move(click));
}

void BuildTop(UIGame* game, RectTransform* screen) {
    auto* top = Rect("Top", screen, {0.5f, 1}, {0, 0}, {0, 150});
    top->SetAnchors({0, 1}, {1, 1});
    top->SetPivot({0.5f, 1});
    top->SetSizeDelta({0, 150});
    game->mTop = top;

    // While playing: back on the left, the hint switch on the right.
    auto* normal = Fill("TopNormal", top);
    RoundButton("Back", normal, {0, 1}, {76, -76}, "icon_back", [game] { game->ExitGame(); });
    auto* hint = Rect("HintItem", normal, {1, 1}, {-76, -76}, {104, 104});
    game->mHintItem = hint->gameObject();
    auto* hintButton = Rect("HintSwitch", hint, {0.5f, 0.5f}, {0, 0}, {104, 104});
    Image(hintButton, "round_button", kPaper);
    auto* hintOn = Fill("On", hintButton);
    Image(Rect("Glow", hintOn, {0.5f, 0.5f}, {0, 0}, {150, 150}), "glow", kSun, false);
    Image(Rect("Icon", hintOn, {0.5f, 0.5f}, {0, 3}, {60, 60}), "icon_hint", kSun, false);
    auto* hintOff = Fill("Off", hintButton);
    Image(Rect("Icon", hintOff, {0.5f, 0.5f}, {0, 3}, {60, 60}), "icon_hint", kInk, false);
    Clickable(hintButton, [game] { game->ToggleHint(""); });
    game->mHintOn = hintOn->gameObject();
    game->mHintOff = hintOff->gameObject();
    auto* counter = Rect("Counter", hint, {1, 1}, {-6, -6}, {48, 48});
    Image(counter, "badge", kCoral, false);
    game->mHintNumber = Label(counter, engine::Caption::Verbatim("0"), 24, kPaper, TextAnchor::MiddleCenter);
    game->mHintCounter = counter->gameObject();
    auto* add = Rect("Add", hint, {1, 1}, {-6, -6}, {52, 52});
    Image(add, "badge", kTeal);
    Image(Rect("Icon", add, {0.5f, 0.5f}, {0, 0}, {34, 34}), "icon_video", kPaper, false);
    Clickable(add, [game] { game->AddHint(); });
    game->mHintAdd = add->gameObject();
    // Between them: what the picture is called and how far it has come.
    game->mTitle = LabelAt(normal, "", 32, kInk, {0.5f, 1}, {0, -56}, {440, 50});
    game->mProgress = LabelAt(normal, engine::Caption::Verbatim("0 / 0"), 28, kInkSoft, {0.5f, 1}, {0, -100}, {300, 40});
    game->mTopNormal = normal->gameObject();
    SlideClips(normal->gameObject(), "topbar", {0, 220});

    // After the last piece: home on the left and the praise in the middle.
    auto* complete = Fill("TopComplete", top);
    RoundButton("Home", complete, {0, 1}, {76, -76}, "icon_home", [game] { game->ExitGame(); });
    LabelAt(complete, "game.wellDone", 46, kInk, {0.5f, 1}, {0, -66}, {420, 70});
    game->mSummary = LabelAt(complete, "", 28, kInkSoft, {0.5f, 1}, {0, -116}, {440, 40});
    game->mTopComplete = complete->gameObject();
    SlideClips(complete->gameObject(), "topdone", {0, 220});
    complete->gameObject()->SetActive(false);
}

void BuildBottom(UIGame* game, RectTransform* screen) {
    // The tray and its background move into the bottom bar, so the bar slides in and out whole.
    auto* bottom = Rect("BottomNormal", screen, {0.5f, 0}, {0, 0}, {0, 380});
    bottom->SetAnchors({0, 0}, {1, 0});
    bottom->SetPivot({0.5f, 0});
    bottom->SetSizeDelta({0, 380});
    bottom->SetAnchoredPosition({0, 0});
    if (game->mPolyBarBg) {
        auto* bg = game->mPolyBarBg;
        bg->transform()->SetParent(bottom, true);
        if (auto* raw = bg->GetComponent<engine::RawImage>()) {
            raw->SetTexture(UiTexture("tray"));
            raw->SetColor(kPaper);
        }
    }
    if (game->mScrollRect) game->mScrollRect->transform()->SetParent(bottom, true);
    game->mBottomNormal = bottom->gameObject();

    // The switches above the tray's left end; the hint drop target sits at its right end.
    game->mNumberItem = Switch("NumberSwitch", bottom, {0, 0}, {76, kTrayHeight + 70}, "icon_number",
                               game->mNumberOn, game->mNumberOff, [game] { game->ToggleNumber(); })
                            ->gameObject();
    Switch("MusicSwitch", bottom, {0, 0}, {196, kTrayHeight + 70}, "icon_music", game->mMusicOn,
           game->mMusicOff, [game] { game->ToggleSound(); });
    auto* zoom = Rect("ZoomSwitch", bottom, {0, 0}, {316, kTrayHeight + 70}, {104, 104});
    Image(zoom, "round_button", kPaper);
    Clickable(zoom, [game] { game->ToggleZoom(); });
    for (GameObject* face : {game->mZoomIn, game->mZoomOut}) {
        if (!face) continue;
        face->transform()->SetParent(zoom, false);
        auto* r = RectOf(face);
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetSizeDelta({60, 60});
        r->SetAnchoredPosition({0, 3});
        if (auto* raw = face->GetComponent<engine::RawImage>()) {
            raw->SetTexture(UiTexture(face == game->mZoomIn ? "icon_zoom_in" : "icon_zoom_out"));
            raw->SetColor(kInk);
        }
    }
    // Held down, the peek shows the finished picture in colour.
    auto* peek = Rect("PeekButton", bottom, {0, 0}, {436, kTrayHeight + 70}, {104, 104});
    Image(peek, "round_button", kPaper);
    Image(Rect("Icon", peek, {0.5f, 0.5f}, {0, 3}, {60, 60}), "icon_eye", kInk, false);
    peek->gameObject()->AddComponent<UIPeekButton>()->board = game->uiBoard;
    SlideClips(bottom->gameObject(), "bottombar", {0, -420});
    // The whole picture keeps clear of the tray and of the switches standing on it.
    if (game->uiBoard) game->uiBoard->boardCamera.cover = {kTrayHeight, 316 + 52, kTrayHeight + 70 + 52};

    // After the last piece: the save-photo button.
    auto* complete = Rect("BottomComplete", screen, {0.5f, 0}, {0, 0}, {0, 260});
    complete->SetAnchors({0, 0}, {1, 0});
    complete->SetPivot({0.5f, 0});
    complete->SetSizeDelta({0, 260});
    complete->SetAnchoredPosition({0, 0});
    // The save-photo button and the way on to the next picture, side by side; a row of one when
    // the list has no next picture.
    auto* buttons = Rect("Buttons", complete, {0.5f, 0.5f}, {0, 10}, {680, 120});
    auto* row = buttons->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 24;
    row->childAlignment = TextAnchor::MiddleCenter;
    auto* save = PillButton("SaveButton", buttons, {0.5f, 0.5f}, {0, 0}, "game.savePhoto", kCoral,
                            [game] { game->SavePhoto(); }, "icon_save", {356, 120});
    game->mSaveButton = save->gameObject();
    auto* next = PillButton("NextButton", buttons, {0.5f, 0.5f}, {0, 0}, "game.next", kTeal,
                            [game] { game->PlayNext(); }, "icon_play", {270, 120});
    game->mNextButton = next->gameObject();
    next->gameObject()->SetActive(false);
    game->mBottomComplete = complete->gameObject();
    SlideClips(complete->gameObject(), "bottomdone", {0, -320});
    complete->gameObject()->SetActive(false);
}

void StyleHintTarget(UIGame* game) {
    if (!game->mToggleHints) return;
    GameObject* target = game->mToggleHints;
    if (auto* raw = target->GetComponent<engine::RawImage>()) {
        raw->SetTexture(UiTexture("circle"));
        raw->SetColor(kSun);
    }
    Image(Rect("Icon", target->transform(), {0.5f, 0.5f}, {0, 2}, {64, 64}), "icon_hint", kPaper, false);
    for (engine::Graphic* glow : game->imgToggleHintsDiffusion) {
        if (auto* raw = dynamic_cast<engine::RawImage*>(glow)) raw->SetTexture(UiTexture("glow"));
        RectOf(glow->gameObject())->SetSizeDelta({110, 110});
        // The glow lies behind the target's face.
        glow->transform()->SetAsFirstSibling();
        game->mToggleHintsFrame = glow->gameObject();
    }
    PopClips(target, "hinttarget", 0.2f, 0.15f);
}

void BuildFinishing(UIGame* game, RectTransform* screen) {
    // The watermark sits in the lower right corner of the picture (the photo's square).
    auto* mark = Rect("WaterMask", screen, {0.5f, 0.5f}, {150, -236}, {250, 58});
    Image(mark, "pill_small", {1, 1, 1, 0.85f}, false);
    Image(Rect("Logo", mark, {0, 0.5f}, {32, 0}, {42, 42}), "logo", kPaper, false);
    auto* text = Rect("Name", mark, {0.5f, 0.5f}, {22, 2}, {180, 50});
    Label(text, engine::Caption::Verbatim("PolyPuzzle"), 28, kInk, TextAnchor::MiddleCenter);
    FadeClips(mark->gameObject(), "watermark", 0.6f, 0.2f);
    game->mWaterMask = mark->gameObject();
    mark->gameObject()->SetActive(false);

    // A ring of stars for the finish effect.
    auto* effect = Fill("FinishEffect", screen);
    const glm::vec2 spots[] = {{-260, 380}, {250, 420}, {-200, -300}, {270, -260},
                               {0, 470},    {-300, 60}, {300, 90}};
    for (glm::vec2 p : spots)
        Image(Rect("Star", effect, {0.5f, 0.5f}, p, {70, 70}), "icon_star", kSun, false);
    PopClips(effect->gameObject(), "finisheffect", 0.5f, 0.4f);
    game->mFinishEffect = effect->gameObject();
    effect->gameObject()->SetActive(false);

    // The confetti lies over the whole screen and lets every touch through.
    game->mConfetti = Fill("Confetti", screen)->gameObject()->AddComponent<UIConfetti>();
    game->mConfetti->SetRaycastTarget(false);
}

}  // namespace

void CompleteGameScreen(UIGame* game) {
    auto* screen = static_cast<RectTransform*>(game->transform());
    // The painting area is the board behind the screen; the marker keeps its place in the screen.
    Fill("PaintBoard", screen)->gameObject()->AddComponent<UIPaintBoard>();
    BuildBottom(game, screen);
    BuildTop(game, screen);
    StyleHintTarget(game);
    if (game->gToggleHintsPos) game->gToggleHintsPos->SetAsLastSibling();
    BuildFinishing(game, screen);
    // Each bubble's arrow touches the edge of its button (the switches are 104 px round).
    game->mHintTips = Tip("HintTips", screen, {1, 1}, {-76, -76 - 58}, false, false,
                          "game.tip.hintOn", "hinttip");
    game->mUseHintTips = Tip("UseHintTips", screen, {1, 0}, {-76, kTrayHeight + 70 + 58}, true, false,
                             "game.tip.useHint", "usetip");
    game->mNumberTips =
        Tip("NumberTips", screen, {0, 0}, {76, kTrayHeight + 70 + 58}, true, true, "game.tip.numbersOn", "numbertip");
    game->mMusicTips =
        Tip("MusicTips", screen, {0, 0}, {196, kTrayHeight + 70 + 58}, true, true, "game.tip.musicOn", "musictip");
    game->LookUpAnimations();
}

}  // namespace polypuzzle

/*
 * Builds the styled pieces the screens are put together from. Rect creates and places an object,
 * Fill stretches one over its parent, and Image, Label and Clickable give it a picture, words and
 * a tap handler; the buttons, titles and star rows are combinations of these. The clip helpers
 * then add an "_in" and an "_out" clip, in that order, to an object that already exists.
 * SlideClips reads the object's position when it is called, so layout has to be finished first. No
 * state is kept here between calls: results live in the object tree, and the returned pointers
 * refer into it.
 */
#include "screens/scene/MainSceneStyle.h"

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWidthFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/UIButton.h"
#include "screens/UISprites.h"

namespace polypuzzle::style {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;

std::shared_ptr<engine::Sprite> Sprite(const std::string& name) { return UISprites::Get(name); }

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 pos, glm::vec2 size) {
    // The object is created with a RectTransform as its transform, which is what makes this cast
    // valid.
    auto* rt = static_cast<engine::RectTransform*>(
        engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
    // Both anchors on one point means the size is fixed: the size delta is then the size itself,
    // and the position counts from that point of the parent.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::RectTransform* Fill(const std::string& name, engine::Transform* parent) {
    auto* rt = Rect(name, parent, {0, 0}, {0, 0}, {0, 0});
    // With the anchors on opposite corners the size delta is the difference from the parent's
    // size, so 0 means exactly as large. Size and position are written again after the anchors
    // change, so the result does not depend on what the change did to them.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

engine::RectTransform* Column(const std::string& name, engine::Transform* parent) {
    auto* rt = Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {kColumnWidth, 0});
    // Stretches in height only: the width stays kColumnWidth, and the height delta of 0 follows
    // the parent. The values set by Rect are not written again here, so this counts on SetAnchors
    // leaving them alone.
    rt->SetAnchors({0.5f, 0}, {0.5f, 1});
    return rt;
}

engine::RectTransform* Backdrop(engine::Transform* parent) {
    auto* rt = Fill("Backdrop", parent);
    // Puts it before the siblings that already exist, so it can be added after the content and
    // still lie behind it.
    rt->SetAsFirstSibling();
    rt->gameObject()->AddComponent<engine::CanvasWidthFitter>();
    return rt;
}

engine::SpriteImage* Image(engine::RectTransform* r, const std::string& sprite, glm::vec4 color,
                           bool raycast) {
    auto* img = r->gameObject()->AddComponent<engine::SpriteImage>();
    // Without a name the lookup is skipped and the image is a plain area of colour, as used for
    // dimming masks and transparent tap areas.
    if (!sprite.empty()) img->SetSprite(Sprite(sprite));
    img->SetColor(color);
    img->SetRaycastTarget(raycast);
    return img;
}

engine::Text* Label(engine::Transform* parent, const engine::Caption& text, int size, glm::vec4 color,
                    engine::TextAnchor align) {
    // The Text gets a child of its own, so the parent can carry an image or a button. Code that
    // looks for the Text from the parent has to search its children.
    auto* rt = Fill("Label", parent);
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->SetCaption(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(align);
    return t;
}

engine::Text* LabelAt(engine::Transform* parent, const engine::Caption& text, int size, glm::vec4 color,
                      glm::vec2 anchor, glm::vec2 pos, glm::vec2 size2) {
    auto* rt = Rect("Text", parent, anchor, pos, size2);
    return Label(rt, text, size, color, engine::TextAnchor::MiddleCenter);
}

engine::Button* Clickable(engine::RectTransform* r, std::function<void()> onClick) {
    auto* button = r->gameObject()->AddComponent<UIButton>();
    button->mAudioName = "Btn_tap.wav";
    // An empty std::function would throw when called, so it is not added; the button then still
    // exists and the caller can attach a listener later.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Button* RoundButton(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 pos, const std::string& icon, std::function<void()> onClick,
                            float size) {
    auto* r = Rect(name, parent, anchor, pos, {size, size});
    Image(r, "round_button", kPaper);
    // The icon takes 55 percent of the button and sits 3 units above the centre; at size 100 it is
    // 55 wide.
    auto* iconRect = Rect("Icon", r, {0.5f, 0.5f}, {0, 3}, {size * 0.55f, size * 0.55f});
    Image(iconRect, icon, kInk, false);
    return Clickable(r, std::move(onClick));
}

engine::Button* PillButton(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                           glm::vec2 pos, const engine::Caption& caption, glm::vec4 color,
                           std::function<void()> onClick, const std::string& icon, glm::vec2 size) {
    auto* r = Rect(name, parent, anchor, pos, size);
    Image(r, "pill", color);
    const float iconSide = size.y * 0.5f;
    float textShift = 0;
    if (!icon.empty()) {
        // For a 300 by 104 pill the icon is 52 wide and centred at -150 + 57.2 = -92.8, near the
        // left end.
        const float x = -size.x * 0.5f + size.y * 0.55f;
        Image(Rect("Icon", r, {0.5f, 0.5f}, {x, 4}, {iconSide, iconSide}), icon, kPaper, false);
        textShift = iconSide * 0.45f;
    }
    // The box moves right by textShift and loses twice that in width, so its right edge stays on
    // the pill's. At 300 by 104 with an icon the shift is 23.4 and the width 253.2, which ends at
    // 150. Without an icon the shift is 0 and the box covers the pill.
    auto* captionRect = Rect("Caption", r, {0.5f, 0.5f}, {textShift, 4}, {size.x - 2 * textShift, size.y});
    Label(captionRect, caption, static_cast<int>(size.y * 0.34f), kPaper, engine::TextAnchor::MiddleCenter);
    return Clickable(r, std::move(onClick));
}

engine::Text* Title(engine::RectTransform* panel, const engine::Caption& text, float y) {
    // y counts from the panel's top edge, so callers pass negative values to go down.
    return LabelAt(panel, text, 44, kInk, {0.5f, 1}, {0, y}, {560, 70});
}

engine::Text* Body(engine::RectTransform* panel, const engine::Caption& text, glm::vec2 pos, glm::vec2 size,
                   int fontSize) {
    auto* t = Label(Rect("Body", panel, {0.5f, 0.5f}, pos, size), text, fontSize, kInkSoft,
                    engine::TextAnchor::MiddleCenter);
    t->SetWrap(true);
    return t;
}

void CloseCross(engine::RectTransform* panel, std::function<void()> click) {
    auto* r = Rect("Close", panel, {1, 1}, {-50, -50}, {72, 72});
    Image(r, "circle", kBackdrop);
    Image(Rect("Icon", r, {0.5f, 0.5f}, {0, 0}, {40, 40}), "icon_close", kInkSoft, false);
    Clickable(r, std::move(click));
}

std::vector<engine::Toggle*> StarRow(engine::RectTransform* panel, float y) {
    std::vector<engine::Toggle*> stars;
    for (int i = 0; i < 5; ++i) {
        // Five stars centred on the panel: x runs from -200 to 200 in steps of 100. Names count
        // from 1, while the returned list counts from 0.
        auto* star = Rect("Star" + std::to_string(i + 1), panel, {0.5f, 0}, {(i - 2) * 100.0f, y}, {88, 88});
        Image(star, "icon_star", kOff);
        // The lit star covers the grey one and takes no taps, which go to the grey star that
        // carries the toggle.
        auto* lit = Image(Fill("Lit", star), "icon_star", kSun, false);
        auto* toggle = star->gameObject()->AddComponent<engine::Toggle>();
        toggle->SetGraphic(lit);
        stars.push_back(toggle);
    }
    return stars;
}

namespace {

engine::Animation* AnimationOn(engine::GameObject* go) {
    // Reuses an Animation that is already there, so one object can hold several pairs of clips. A
    // second pair then gets indexes 2 and 3, and the existing playAutomatically setting is left as
    // it was.
    auto* anim = go->GetComponent<engine::Animation>();
    if (!anim) {
        anim = go->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
    }
    return anim;
}

AnimationCurve Ease(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, AnimationCurve::Interpolation::Smooth);
}

}  // namespace

engine::Animation* SlideClips(engine::GameObject* go, const std::string& prefix, glm::vec2 offset, float in,
                              float out) {
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // The resting place is fixed into the clips here. An object moved afterwards would jump back
    // to this position when a clip plays. With an offset of {0, -200} it comes in from 200 below
    // and leaves the same way.
    const glm::vec2 home = rt->anchoredPosition();
    auto inClip = AnimationClip::Create(prefix + "_in", in);
    inClip->AddCurve("", AnimatedProperty::LocalPositionX, Ease(0, home.x + offset.x, in, home.x));
    inClip->AddCurve("", AnimatedProperty::LocalPositionY, Ease(0, home.y + offset.y, in, home.y));
    auto outClip = AnimationClip::Create(prefix + "_out", out);
    outClip->AddCurve("", AnimatedProperty::LocalPositionX, Ease(0, home.x, out, home.x + offset.x));
    outClip->AddCurve("", AnimatedProperty::LocalPositionY, Ease(0, home.y, out, home.y + offset.y));
    auto* anim = AnimationOn(go);
    anim->AddClip(inClip);
    anim->AddClip(outClip);
    return anim;
}

engine::Animation* PopClips(engine::GameObject* go, const std::string& prefix, float in, float out) {
    // The alpha curves need a CanvasGroup to act on; one that is already there is kept.
    if (!go->GetComponent<engine::CanvasGroup>()) go->AddComponent<engine::CanvasGroup>();
    auto inClip = AnimationClip::Create(prefix + "_in", in);
    // Grows past full size and settles: with in = 0.3 the scale goes from 0.7 to 1.05 at 0.21 s
    // and ends at 1. The fade is complete earlier, at 0.18 s.
    const AnimationCurve grow({{0, 0.7f}, {in * 0.7f, 1.05f}, {in, 1}},
                              AnimationCurve::Interpolation::Smooth);
    inClip->AddCurve("", AnimatedProperty::LocalScaleX, grow);
    inClip->AddCurve("", AnimatedProperty::LocalScaleY, grow);
    inClip->AddCurve("", AnimatedProperty::Alpha, Ease(0, 0, in * 0.6f, 1));
    // Ends at scale 0.8 and alpha 0, and nothing here resets them. The first keys of the "_in"
    // clip set both anew when the object is shown again.
    auto outClip = AnimationClip::Create(prefix + "_out", out);
    outClip->AddCurve("", AnimatedProperty::LocalScaleX, Ease(0, 1, out, 0.8f));
    outClip->AddCurve("", AnimatedProperty::LocalScaleY, Ease(0, 1, out, 0.8f));
    outClip->AddCurve("", AnimatedProperty::Alpha, Ease(0, 1, out, 0));
    auto* anim = AnimationOn(go);
    anim->AddClip(inClip);
    anim->AddClip(outClip);
    return anim;
}

engine::Animation* FadeClips(engine::GameObject* go, const std::string& prefix, float in, float out) {
    // Same need for a group as in PopClips, but these clips touch alpha alone, so they suit
    // objects whose place and scale must not change.
    if (!go->GetComponent<engine::CanvasGroup>()) go->AddComponent<engine::CanvasGroup>();
    auto inClip = AnimationClip::Create(prefix + "_in", in);
    inClip->AddCurve("", AnimatedProperty::Alpha, Ease(0, 0, in, 1));
    auto outClip = AnimationClip::Create(prefix + "_out", out);
    outClip->AddCurve("", AnimatedProperty::Alpha, Ease(0, 1, out, 0));
    auto* anim = AnimationOn(go);
    anim->AddClip(inClip);
    anim->AddClip(outClip);
    return anim;
}

}  // namespace polypuzzle::style

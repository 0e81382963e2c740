/*
 * Builds one scene by hand: a camera, an event system and a canvas, then a title, a scroll view of
 * buttons, a badge and a toggle under that canvas. Small helpers place rectangles and labels, and
 * another paints the badge's picture pixel by pixel. Once the scene is built, control passes to
 * listeners, which hold plain pointers to the status text and the badge. The status label
 * therefore has to exist before the controls are wired and has to live as long as they do.
 */
#include "app/demos/UiDemo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace polypuzzle::demos {
namespace {

using namespace engine;

// Both anchors are the same point, so sizeDelta is the plain size and pos is an offset from that
// point of the parent.
RectTransform* Rect(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Anchors at opposite corners with a zero sizeDelta make the label exactly as big as its parent,
// so the caller sizes the text by sizing the parent.
Text* Label(Transform* parent, const std::string& s, int size, glm::vec4 color, TextAnchor align = TextAnchor::MiddleCenter) {
    auto* rt = static_cast<RectTransform*>(GameObject::Create<RectTransform>("Label", parent)->transform());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(align);
    return t;
}

// A soft round badge drawn into a texture, so the demo needs no image files.
std::shared_ptr<Sprite> BadgeSprite() {
    const int n = 128;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1 on both axes; with n = 128, x = 0 gives about -0.992 and
            // x = 127 about 0.992, so the shape is centred.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // The edge radius swings between 0.55 and 0.95 five times a turn, which gives a star
            // with five rounded points.
            float star = 0.75f + 0.2f * std::cos(5 * std::atan2(dy, dx));
            // Alpha climbs from 0 to 1 over the last 0.05 of radius inside the edge, so the
            // outline is soft.
            float a = std::clamp((star - r) * 20.0f, 0.0f, 1.0f);
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = 255;
            // At the corners r is about 1.4, which leaves about 32, so the value stays in range
            // for the cast.
            p[1] = static_cast<uint8_t>(200 - 120 * r);
            p[2] = 60;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return Sprite::FromTexture(Texture::FromPixels(n, n, px), "badge");
}

}  // namespace

void BuildUiDemoScene() {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->SetBackgroundColor({0.16f, 0.18f, 0.24f, 1});
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* canvasGo = GameObject::Create<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    Transform* root = canvasGo->transform();

    // Title and a status line that the controls write to.
    auto* title = Rect("Title", root, {0.5f, 1}, {0, -80}, {680, 80});
    Label(title, "Interface demo", 48, {1, 1, 1, 1});
    auto* statusRect = Rect("Status", root, {0.5f, 1}, {0, -150}, {680, 50});
    Text* status = Label(statusRect, "Scroll the list, press a button", 28, {0.8f, 0.85f, 0.9f, 1});

    // A vertical scroll view of buttons: a masked viewport, a content column that grows with them.
    auto* view = Rect("ScrollView", root, {0.5f, 0.5f}, {0, 40}, {560, 640});
    view->gameObject()->AddComponent<SpriteImage>()->SetColor({0.1f, 0.11f, 0.15f, 1});
    view->gameObject()->AddComponent<Mask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetScrollSensitivity(40);
    auto* content = Rect("Content", view, {0.5f, 1}, {0, 0}, {0, 0});
    // Replaces the point anchors given to Rect: the column now spans the viewport's width and
    // hangs from its top, and the top pivot makes it grow downwards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {20, 20, 20, 20};
    column->spacing = 12;
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    // The column was made with zero height, so the scroll range comes from this fitter. Thirty
    // buttons of 90, 29 gaps of 12 and 40 of padding make 3088, against a view of 640.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    for (int i = 1; i <= 30; ++i) {
        auto* b = Rect("Button" + std::to_string(i), content, {0.5f, 1}, {0, 0}, {500, 90});
        auto* img = b->gameObject()->AddComponent<SpriteImage>();
        img->SetColor(i % 2 ? glm::vec4(0.27f, 0.45f, 0.75f, 1) : glm::vec4(0.3f, 0.6f, 0.5f, 1));
        Label(b, "Button " + std::to_string(i), 34, {1, 1, 1, 1});
        auto* button = b->gameObject()->AddComponent<Button>();
        // The number is captured by value, so each button reports its own.
        button->onClick.AddListener([status, i] { status->SetText("Pressed button " + std::to_string(i)); });
    }

    // The animated image: a badge that pulses and turns, driven by a looping clip.
    auto* badge = Rect("Badge", root, {0.5f, 0}, {-170, 200}, {160, 160});
    auto* badgeImage = badge->gameObject()->AddComponent<SpriteImage>();
    badgeImage->SetSprite(BadgeSprite());
    badgeImage->SetRaycastTarget(false);
    auto pulse = AnimationClip::Create("badge_pulse", 1.2f, WrapMode::Loop);
    pulse->AddCurve("", AnimatedProperty::LocalScaleX, AnimationCurve({{0, 1}, {0.6f, 1.25f}, {1.2f, 1}}, AnimationCurve::Interpolation::Smooth));
    pulse->AddCurve("", AnimatedProperty::LocalScaleY, AnimationCurve({{0, 1}, {0.6f, 1.25f}, {1.2f, 1}}, AnimationCurve::Interpolation::Smooth));
    // One loop turns the badge by 72 degrees, a fifth of a circle. The star has five equal points,
    // so the jump back to 0 at the restart does not show.
    pulse->AddCurve("", AnimatedProperty::LocalRotationZ, AnimationCurve::Linear(0, 0, 1.2f, -72));
    auto* anim = badge->gameObject()->AddComponent<Animation>();
    anim->AddClip(pulse);

    // A toggle that starts and stops the badge.
    auto* toggleRect = Rect("Toggle", root, {0.5f, 0}, {110, 200}, {300, 80});
    toggleRect->gameObject()->AddComponent<SpriteImage>()->SetColor({0.22f, 0.24f, 0.3f, 1});
    auto* boxRect = Rect("Box", toggleRect, {0, 0.5f}, {45, 0}, {50, 50});
    boxRect->gameObject()->AddComponent<SpriteImage>()->SetColor({0.9f, 0.9f, 0.9f, 1});
    auto* check = Rect("Check", boxRect, {0.5f, 0.5f}, {0, 0}, {30, 30})->gameObject()->AddComponent<SpriteImage>();
    check->SetColor({0.2f, 0.7f, 0.3f, 1});
    check->SetRaycastTarget(false);
    auto* toggleLabel = Rect("Caption", toggleRect, {0.5f, 0.5f}, {40, 0}, {200, 80});
    Label(toggleLabel, "Animate", 32, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
    auto* toggle = toggleRect->gameObject()->AddComponent<Toggle>();
    toggle->SetGraphic(check);
    // The tick is set before the listener is added and without a notification, so the status line
    // keeps its opening text.
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged.AddListener([anim, badge, status](bool on) {
        if (on) {
            anim->Play("badge_pulse");
        } else {
            anim->Stop();
            // Eases the scale back to 1 from wherever the pulse was cut off; this branch sets no
            // rotation.
            Tween::Scale(badge, {1, 1, 1}, 0.25f);
        }
        status->SetText(on ? "Animation on" : "Animation off");
    });
}

}  // namespace polypuzzle::demos

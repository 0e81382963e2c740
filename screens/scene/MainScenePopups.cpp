// The pop-up templates of the main scene ("Prefabs/<name>"): each fills the canvas, dims what is
// behind it and pops its panel in and out.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "puzzle/UITipSaved.h"
#include "screens/ScrollPage.h"
#include "screens/UIGuide.h"
#include "screens/UIHintFetch.h"
#include "screens/UIHintGuide.h"
#include "screens/UILanguage.h"
#include "screens/UIOption.h"
#include "screens/UIPopup.h"
#include "screens/UITipRate.h"
#include "screens/UITipUnLockMenu.h"
#include "screens/UITipVideoUnavailable.h"
#include "screens/scene/MainSceneParts.h"
#include "screens/scene/MainSceneStyle.h"

namespace polypuzzle {
namespace {

using namespace style;
using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

// What MakeFrame hands back to the builders: they hang their content on panel and return root as
// the finished template. The pointers are borrowed from the object tree under the parent, and
// Frame frees nothing.
struct Frame {
    GameObject* root = nullptr;
    RectTransform* mask = nullptr;
    RectTransform* panel = nullptr;
};

// Root filling the parent, the dimming mask, and a panel of the given sprite and size whose
// "..._in" / "..._out" clips are the dialog's one animated part.
template <class T>
Frame MakeFrame(const std::string& name, engine::Transform* parent, const std::string& panelSprite,
                glm::vec2 size, T*& dialog) {
    // The mask is created before the panel and so stays the earlier sibling, with the panel's
    // controls coming after it.
    Frame f;
    auto* root = Fill(name, parent);
    f.root = root->gameObject();
    f.mask = Fill("Mask", root);
    Image(f.mask, "", kDim);  // takes the taps aimed at what lies behind
    f.panel = Rect("Panel", root, {0.5f, 0.5f}, {0, 0}, size);
    Image(f.panel, panelSprite, kPaper);
    // Fills the caller's pointer through the reference. The click handlers copy that pointer when
    // they are created, so a builder has to call MakeFrame before it wires any button, or the
    // handler would keep the null it started with.
    dialog = f.root->AddComponent<T>();
    // Sets the list to the panel's Animation alone. The mask and root are not in it, and PopClips
    // adds panel_in before panel_out.
    dialog->anims = {PopClips(f.panel->gameObject(), "panel")};
    return f;
}

// A gentle loop that makes a picture breathe, for pages and rewards.
engine::Animation* Breathe(GameObject* go, const std::string& name) {
    // Both axes share one curve, so the picture keeps its proportions: it starts at 0.85, swells
    // to 1.08 at 0.4 s, dips to 0.97 at 0.8 s and settles at full size at 1.2 s.
    auto clip = AnimationClip::Create(name, 1.2f);
    const AnimationCurve s({{0, 0.85f}, {0.4f, 1.08f}, {0.8f, 0.97f}, {1.2f, 1}},
                           AnimationCurve::Interpolation::Smooth);
    clip->AddCurve("", AnimatedProperty::LocalScaleX, s);
    clip->AddCurve("", AnimatedProperty::LocalScaleY, s);
    auto* anim = go->AddComponent<engine::Animation>();
    // The clip waits for an explicit Play. BuildPopup calls it at once on the returned Animation,
    // while the guide and the hint dialog store theirs in mAnimations.
    anim->playAutomatically = false;
    anim->AddClip(clip);
    return anim;
}

// Shared body of the unlock and the hints-added popups; withNumber is the one difference in
// layout, making room for a "+" and a number beside the icon.
GameObject* BuildPopup(engine::Transform* parent, const std::string& name, const std::string& icon,
                       glm::vec4 iconColor, const std::string& title, const std::string& body,
                       bool withNumber) {
    // The type of this pointer chooses the component: MakeFrame deduces T from it, adds a T to the
    // root and writes its address here.
    UIPopup* popup = nullptr;
    Frame f = MakeFrame(name, parent, "panel_medium", {620, 600}, popup);
    // MakeFrame has already put a SpriteImage on the mask, so this lookup finds one.
    popup->mMask = f.mask->gameObject()->GetComponent<engine::SpriteImage>();
    // Unlike in the other dialogs, the mask starts inactive: nothing is dimmed and no taps are
    // held back until its object is activated.
    f.mask->gameObject()->SetActive(false);
    Title(f.panel, title, -80);
    // With a number the icon moves 90 left and covers x -175 to -5. The "+" follows from -5 to 55
    // and the number from 50 to 190, so the three read as one line; without a number the icon is
    // centred.
    auto* iconRect = Rect("Icon", f.panel, {0.5f, 0.5f}, {withNumber ? -90.0f : 0.0f, 50}, {170, 170});
    Image(iconRect, icon, iconColor, false);
    Breathe(iconRect->gameObject(), "reward_breathe")->Play();
    if (withNumber) {
        LabelAt(f.panel, engine::Caption::Verbatim("+"), 84, kCoral, {0.5f, 0.5f}, {25, 54}, {60, 120});
        auto* num = Rect("Number", f.panel, {0.5f, 0.5f}, {120, 54}, {140, 120});
        // The "5" is just the starting text; the label is handed over so that the popup can change
        // it. When withNumber is false, mHintText keeps whatever UIPopup initialised it to.
        popup->mHintText = Label(num, engine::Caption::Verbatim("5"), 84, kCoral, TextAnchor::MiddleLeft);
    }
    Body(f.panel, body, {0, -90}, {520, 80});
    // The handler copies the pointer, not the local variable, so it stays usable after this
    // function returns. Button and popup component live in the same tree under root.
    PillButton("OK", f.panel, {0.5f, 0}, {0, 90}, "common.ok", kTeal, [popup] { popup->ClickOK(); }, "icon_check",
               {300, 104});
    return f.root;
}

// `y`: the bubble's height above the bottom edge once it has popped up.
GameObject* BuildTipSaved(engine::Transform* parent, const std::string& name, const std::string& good,
                          const std::string& bad, float y = 420, const char* goodIcon = "icon_check") {
    // Built without MakeFrame: a notice has no dimming mask and no button, and its clips bring it
    // in and take it out again.
    auto* root = Fill(name, parent);
    auto* tip = root->gameObject()->AddComponent<UITipSaved>();
    auto* panel = Rect("Panel", root, {0.5f, 0}, {0, y}, {560, 130});
    Image(panel, "pill", kInk, false);
    // Success and Failure fill the same panel and overlap completely, so one of them has to be
    // inactive whenever the bubble shows. The clips below see to that.
    auto* success = Fill("Success", panel);
    Image(Rect("Icon", success, {0, 0.5f}, {70, 4}, {56, 56}), goodIcon, kTeal, false);
    // This label alone is handed to the component, so the success words can be replaced later, as
    // the locked notice needs. The failure words stay as given here.
    tip->mSuccessText = Label(Rect("Text", success, {0.5f, 0.5f}, {30, 4}, {420, 110}), good, 28, kPaper,
                              TextAnchor::MiddleCenter);
    auto* failure = Fill("Failure", panel);
    Image(Rect("Icon", failure, {0, 0.5f}, {70, 4}, {56, 56}), "icon_close", kCoral, false);
    Label(Rect("Text", failure, {0.5f, 0.5f}, {30, 4}, {420, 110}), bad, 28, kPaper,
          TextAnchor::MiddleCenter);

    // Clip 0 shows the good news, clip 1 the bad: each pops the bubble up from below.
    auto* anim = root->gameObject()->AddComponent<engine::Animation>();
    // Which clip to play depends on the outcome, so nothing may start by itself.
    anim->playAutomatically = false;
    // The order of this list sets the clip indexes: true is added first and becomes clip 0.
    // Swapping the two would show the wrong message for each outcome.
    for (bool ok : {true, false}) {
        auto clip = AnimationClip::Create(ok ? "tipsaved_ok_in" : "tipsaved_fail_in", 1.4f);
        // A flat curve that holds one value for the whole clip. Each clip sets both halves, so
        // whatever the previous run left active is put right.
        clip->AddCurve("Panel/Success", AnimatedProperty::Active,
                       AnimationCurve::Linear(0, ok ? 1 : 0, 1.4f, ok ? 1 : 0));
        clip->AddCurve("Panel/Failure", AnimatedProperty::Active,
                       AnimationCurve::Linear(0, ok ? 0 : 1, 1.4f, ok ? 0 : 1));
        // Rises 120 units, overshoots by 10 and settles. For y = 300 the panel goes from 180 to
        // 310 at 0.25 s, then rests at 300 from 0.35 s on. The resting value repeats the one given
        // to Rect, so both must come from y.
        clip->AddCurve("Panel", AnimatedProperty::LocalPositionY,
                       AnimationCurve({{0, y - 120}, {0.25f, y + 10}, {0.35f, y}, {1.4f, y}},
                                      AnimationCurve::Interpolation::Smooth));
        // Fades in by 0.2 s, holds until 1.1 s and is gone at 1.4 s, which is why the notice needs
        // no separate closing clip.
        clip->AddCurve(
            "Panel", AnimatedProperty::Alpha,
            AnimationCurve({{0, 0}, {0.2f, 1}, {1.1f, 1}, {1.4f, 0}}, AnimationCurve::Interpolation::Linear));
        anim->AddClip(clip);
    }
    tip->mAnimation = anim;
    // The group sits on the panel, the object the alpha curve addresses. Starting at 0 keeps the
    // bubble, with both halves still active, out of sight until a clip plays.
    panel->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    return root->gameObject();
}

GameObject* BuildHintFetch(engine::Transform* parent) {
    UIHintFetch* dialog = nullptr;
    Frame f = MakeFrame("UIGetHints", parent, "panel_medium", {620, 640}, dialog);
    CloseCross(f.panel, [dialog] { dialog->ClickCancel(); });
    Title(f.panel, "hints.fetch.title", -80);
    auto* iconRect = Rect("Icon", f.panel, {0.5f, 0.5f}, {-60, 70}, {160, 160});
    Image(iconRect, "icon_hint", kSun, false);
    // The amount is written out here and again as count in the body text below; the two have to be
    // changed together.
    LabelAt(f.panel, engine::Caption::Verbatim("+5"), 80, kCoral, {0.5f, 0.5f}, {90, 70}, {160, 110});
    // Not started here: the dialog receives the Animation and the icon rests at full size until it
    // is played.
    dialog->mAnimations = {Breathe(iconRect->gameObject(), "hintpage_breathe")};
    dialog->mBody = Body(f.panel, engine::Caption("hints.fetch.body", {{"count", 5}}), {0, -60}, {520, 80});
    engine::Button* watch = PillButton(
        "Watch", f.panel, {0.5f, 0}, {0, 170}, "hints.fetch.watch", kCoral, [dialog] { dialog->ClickWatch(); },
        "icon_video");
    // Relies on the child names PillButton uses. Its "Caption" is a bare rect with the Text one
    // level down, on the object made by Label, hence the search in children.
    dialog->mWatchCaption = watch->transform()->Find("Caption")->gameObject()->GetComponentInChildren<engine::Text>();
    // PillButton creates "Icon" only when it is given an icon name, so the "icon_video" argument
    // above must stay for this lookup to find something.
    dialog->mWatchIcon = watch->transform()->Find("Icon")->gameObject();
    auto* cancel = Rect("NoThanks", f.panel, {0.5f, 0}, {0, 64}, {300, 70});
    // The words do not take taps themselves; the image on the parent rect does.
    Label(cancel, "hints.fetch.noThanks", 30, kInkSoft, TextAnchor::MiddleCenter)->SetRaycastTarget(false);
    // Fully transparent, yet a raycast target, so the whole 300 by 70 area answers and not just
    // the letters.
    Image(cancel, "", {1, 1, 1, 0});
    // Ends in the same ClickCancel as the cross, so both ways of declining behave alike.
    Clickable(cancel, [dialog] { dialog->ClickCancel(); });
    return f.root;
}

GameObject* BuildHintGuide(engine::Transform* parent) {
    UIHintGuide* dialog = nullptr;
    // This dialog has no cross. Its one control is the OK pill at the bottom, which is wired to
    // ClickCancel.
    Frame f = MakeFrame("UIHintsGuide", parent, "panel_medium", {620, 620}, dialog);
    Title(f.panel, "hints.guide.title", -80);
    auto* bulb = Rect("Bulb", f.panel, {0.5f, 0.5f}, {120, 70}, {130, 130});
    Image(bulb, "circle", kSun, false);
    Image(Rect("Icon", bulb, {0.5f, 0.5f}, {0, 0}, {80, 80}), "icon_hint", kPaper, false);
    auto* hand = Rect("Hand", f.panel, {0.5f, 0.5f}, {-140, 40}, {110, 110});
    Image(hand, "icon_hand", kInk, false);
    // The hand carries a piece over to the bulb, again and again.
    auto clip = AnimationClip::Create("hintguide_drag", 1.6f, engine::WrapMode::Loop);
    // Starts at -140, where the hand was placed, reaches 90 after 1 s and rests there for 0.6 s
    // before the loop jumps back. The bulb's centre is at 120, so the hand stops 30 short of it.
    clip->AddCurve(
        "", AnimatedProperty::LocalPositionX,
        AnimationCurve({{0, -140}, {1.0f, 90}, {1.6f, 90}}, AnimationCurve::Interpolation::Smooth));
    // Holds the height the hand was placed at. If the hand's Rect moves, both curves have to move
    // with it, because the clip overrides the position while it plays.
    clip->AddCurve("", AnimatedProperty::LocalPositionY,
                   AnimationCurve({{0, 40}, {1.0f, 40}, {1.6f, 40}}, AnimationCurve::Interpolation::Linear));
    auto* anim = hand->gameObject()->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(clip);
    // The clip is not started here; the dialog gets the Animation to play.
    dialog->mAnimation = anim;
    Body(f.panel, "hints.guide.body", {0, -90}, {520, 90});
    PillButton("OK", f.panel, {0.5f, 0}, {0, 90}, "hints.guide.gotIt", kTeal, [dialog] { dialog->ClickCancel(); },
               "icon_check", {300, 104});
    return f.root;
}

GameObject* BuildGuide(engine::Transform* parent) {
    UIGuide* dialog = nullptr;
    Frame f = MakeFrame("UIGuide", parent, "panel_large", {640, 820}, dialog);
    CloseCross(f.panel, [dialog] { dialog->ClickCancel(); });
    Title(f.panel, "guide.title", -80);

    auto* view = Rect("Pages", f.panel, {0.5f, 0.5f}, {0, 40}, {560, 460});
    // Invisible, but it takes touches over the whole view. The badges and icons on the pages are
    // not raycast targets, so a drag that starts on them still has this surface beneath it.
    Image(view, "", {1, 1, 1, 0});
    view->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // With no inertia and clamped movement the content neither glides on after a drag nor leaves
    // its ends, which leaves the resting place to the pager.
    scroll->SetInertia(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    // Three pages of the view's own width, 1680 in all. Another page means changing this factor,
    // the array and the bounds of both loops below.
    auto* content = Rect("Content", view, {0, 0.5f}, {0, 0}, {560 * 3, 460});
    // Anchor and pivot both lie on the left edge, so position 0 shows the first page, -560 the
    // second and -1120 the third.
    content->SetPivot({0, 0.5f});
    // The layout group sets the pages side by side in the order they are created, which is why
    // each page below is given position 0.
    auto* row = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleLeft;
    scroll->SetContent(content);
    auto* pager = view->gameObject()->AddComponent<ScrollPage>();

    struct Page {
        const char* icon;
        glm::vec4 color;
        const char* text;
    };
    const Page pages[] = {
        {"icon_hand", kInk, "guide.page.1"},
        {"icon_zoom_in", kTeal, "guide.page.2"},
        {"icon_check", kCoral, "guide.page.3"},
    };
    for (int i = 0; i < 3; ++i) {
        auto* page = Rect("Page" + std::to_string(i), content, {0, 0.5f}, {0, 0}, {560, 460});
        auto* badge = Rect("Badge", page, {0.5f, 0.5f}, {0, 70}, {220, 220});
        Image(badge, "circle", kBackdrop, false);
        Image(Rect("Icon", badge, {0.5f, 0.5f}, {0, 0}, {130, 130}), pages[i].icon, pages[i].color, false);
        // Pushed in page order, so index i is the badge of page i.
        dialog->mAnimations.push_back(Breathe(badge->gameObject(), "guidepage_breathe"));
        auto* text = Rect("Text", page, {0.5f, 0.5f}, {0, -130}, {500, 120});
        Label(text, pages[i].text, 32, kInkSoft, TextAnchor::MiddleCenter)->SetWrap(true);
    }
    // One dot per page; the filled one marks where the guide rests.
    for (int i = 0; i < 3; ++i) {
        // Centres the row of dots: i = 0, 1, 2 gives x = -40, 0, 40.
        auto* dot = Rect("Dot" + std::to_string(i), f.panel, {0.5f, 0}, {(i - 1) * 40.0f, 200}, {22, 22});
        Image(dot, "dot", kOff, false);
        auto* on = Fill("On", dot);
        Image(on, "dot", kCoral, false);
        // The coloured overlays go to the pager in page order, so entry i belongs to page i. They
        // are all active when built; the pager is what tells them apart.
        pager->ui_Toggle.push_back(on->gameObject());
    }
    dialog->mScrollPage = pager;
    PillButton(
        "Continue", f.panel, {0.5f, 0}, {0, 100}, "guide.continue", kCoral, [dialog] { dialog->ClickContinue(); },
        "icon_play");
    return f.root;
}

// A row of the options with a label and an on/off switch.
engine::Toggle* OptionToggle(RectTransform* panel, const std::string& name, const engine::Caption& caption,
                             const std::string& icon, float y) {
    // y is measured from the panel's top edge, so rows further down have larger negative values.
    auto* row = Rect(name, panel, {0.5f, 1}, {0, y}, {520, 88});
    Image(row, "pill", kBackdrop, false);
    Image(Rect("Icon", row, {0, 0.5f}, {56, 2}, {52, 52}), icon, kInk, false);
    Label(Rect("Caption", row, {0, 0.5f}, {220, 2}, {250, 80}), caption, 32, kInk, TextAnchor::MiddleLeft);
    auto* track = Rect("Switch", row, {1, 0.5f}, {-80, 0}, {110, 62});
    // Of the row's images this is the one that takes taps: the switch reacts, not the whole pill.
    Image(track, "pill_small", kOff);
    auto* onImage = Image(Fill("On", track), "pill_small", kTeal, false);
    auto* knob = Rect("Knob", track, {0.5f, 0.5f}, {-24, 0}, {50, 50});
    Image(knob, "circle", kPaper, false);
    auto* toggle = track->gameObject()->AddComponent<engine::Toggle>();
    toggle->SetGraphic(onImage);
    // The knob is built at -24, the off side, and moves only when this listener runs. A state set
    // without raising onValueChanged would leave it on the wrong side of the track.
    toggle->onValueChanged.AddListener([knob](bool on) {
        knob->SetAnchoredPosition({on ? 24.0f : -24.0f, 0});
    });
    return toggle;
}

// The language row of the options: the globe, its caption and, at its right end, the language in
// use by its own name; a tap opens the list of languages.
void LanguageRow(RectTransform* panel, UIOption* dialog, float y) {
    auto* row = Rect("Language", panel, {0.5f, 1}, {0, y}, {520, 88});
    // Here the pill itself is a raycast target, unlike in OptionToggle, because the whole row acts
    // as one button.
    Image(row, "pill", kBackdrop);
    Clickable(row, [dialog] { dialog->ChooseLanguage(); });
    Image(Rect("Icon", row, {0, 0.5f}, {56, 2}, {52, 52}), "icon_globe", kInk, false);
    // Narrower than the caption of a switch row, 190 against 250, to leave room for the language
    // name at the right end.
    Label(Rect("Caption", row, {0, 0.5f}, {190, 2}, {190, 80}), "", 32, kInk, TextAnchor::MiddleLeft)
        ->SetKey("options.language");
    Label(Rect("Current", row, {1, 0.5f}, {-160, 2}, {240, 80}), "", 30, kTeal, TextAnchor::MiddleRight)
        ->SetKey("language.name");
}

GameObject* BuildOption(engine::Transform* parent) {
    UIOption* dialog = nullptr;
    Frame f = MakeFrame("UIOption", parent, "panel_large", {640, 820}, dialog);
    CloseCross(f.panel, [dialog] { dialog->DoClose(); });
    Title(f.panel, "options.title", -80);
    // The rows are placed by hand at steps of 96: with a height of 88 that leaves gaps of 8. A new
    // row means shifting everything below it.
    dialog->ToggleSound = OptionToggle(f.panel, "Sound", "options.sound", "icon_sound", -172);
    dialog->ToggleMusic = OptionToggle(f.panel, "Music", "options.music", "icon_music", -268);
    LanguageRow(f.panel, dialog, -364);
    PillButton("HowToPlay", f.panel, {0.5f, 1}, {0, -470}, "options.howToPlay", kTeal,
               [dialog] { dialog->HowToPlay(); }, "icon_book", {460, 96});
    // Rate and Contact share a line: 224 wide at -118 and 118, they run from -230 to 230 with a
    // gap of 12 and so line up with the 460 wide pill above.
    PillButton("Rate", f.panel, {0.5f, 1}, {-118, -578}, "options.rate", kSun, [dialog] { dialog->Rate(); },
               "icon_star", {224, 96});
    PillButton("Contact", f.panel, {0.5f, 1}, {118, -578}, "options.mail", kCoral, [dialog] { dialog->Contact(); },
               "icon_mail", {224, 96});
    // These two hang from the bottom edge, so they keep their place when rows above are moved. On
    // the 820 high panel their centres are 724 below the top.
    RoundButton("Library", f.panel, {0.5f, 0}, {-70, 96}, "icon_home", [dialog] { dialog->ShowLibrary(); });
    RoundButton("MyWorks", f.panel, {0.5f, 0}, {70, 96}, "icon_works", [dialog] { dialog->ShowMyWorks(); });
    return f.root;
}

// Every shipped language by its own name, in two columns; the one in use tinted.
GameObject* BuildLanguage(engine::Transform* parent) {
    UILanguage* dialog = nullptr;
    Frame f = MakeFrame("UILanguage", parent, "panel_large", {640, 820}, dialog);
    CloseCross(f.panel, [dialog] { dialog->DoClose(); });
    Title(f.panel, "", -80)->SetKey("options.language");
    dialog->mMarkColor = kTeal;
    // Has to match the colour the items are created with below, or an item would change shade once
    // the dialog repaints it as not chosen.
    dialog->mPlainColor = kBackdrop;
    const auto languages = engine::Strings::Languages();
    // Rounded up so that the left column takes the odd one: 7 languages give 4 rows, 4 on the left
    // and 3 on the right. An empty list gives 0 rows, but then the loop never reaches the division
    // by rows.
    const size_t rows = (languages.size() + 1) / 2;
    for (size_t i = 0; i < languages.size(); ++i) {
        const auto& language = languages[i];
        const float x = i < rows ? -138.0f : 138.0f;
        // With 4 rows, item 5 lands in the right column, second row, at y = -166 - 76 = -242. The
        // panel does not scroll: its height of 820 holds 9 such rows, or 18 languages.
        const float y = -166.0f - 76.0f * static_cast<float>(i % rows);
        auto* item = Rect(language.code, f.panel, {0.5f, 1}, {x, y}, {262, 66});
        auto* background = Image(item, "pill_small", kBackdrop);
        // The code is copied into the handler because the list it comes from is local and gone by
        // the time anyone taps.
        Clickable(item, [dialog, code = language.code] { dialog->ClickLanguage(code); });
        Label(Fill("Name", item), engine::Caption::Verbatim(language.name), 28, kInk, TextAnchor::MiddleCenter);
        // Pairs each code with its background, which lets the dialog find the item to tint.
        dialog->mChoices.push_back({language.code, background});
    }
    return f.root;
}

// Built without a cross, so OK is the one button it offers.
GameObject* BuildVideoUnavailable(engine::Transform* parent) {
    UITipVideoUnavailable* dialog = nullptr;
    Frame f = MakeFrame("UITipVideoUnavailable", parent, "panel_medium", {620, 560}, dialog);
    Title(f.panel, "video.unavailable.title", -80);
    Image(Rect("Icon", f.panel, {0.5f, 0.5f}, {0, 60}, {150, 150}), "icon_no_video", kInkSoft, false);
    Body(f.panel, "video.unavailable.body", {0, -70},
         {520, 100});
    PillButton("OK", f.panel, {0.5f, 0}, {0, 86}, "common.ok", kTeal, [dialog] { dialog->ClickOK(); }, "icon_check",
               {300, 104});
    return f.root;
}

GameObject* BuildUnlockMenu(engine::Transform* parent) {
    UITipUnLockMenu* dialog = nullptr;
    Frame f = MakeFrame("UITipUnLockMenu", parent, "panel_large", {640, 820}, dialog);
    CloseCross(f.panel, [dialog] { dialog->ClickClose(); });
    Title(f.panel, "unlockMenu.title", -80);
    auto* picture = Rect("Picture", f.panel, {0.5f, 0.5f}, {0, 60}, {400, 400});
    // Created without a texture: the dialog gets this image and the name label below, and both are
    // to be filled for the picture just unlocked.
    dialog->mBg = picture->gameObject()->AddComponent<engine::RawImage>();
    dialog->mBg->SetRaycastTarget(false);
    auto* name = Rect("Name", f.panel, {0.5f, 0.5f}, {0, -190}, {540, 70});
    dialog->menuName = Label(name, "", 36, kInk, TextAnchor::MiddleCenter);
    PillButton(
        "PlayNow", f.panel, {0.5f, 0}, {0, 96}, "unlockMenu.playNow", kCoral, [dialog] { dialog->PlayNow(); },
        "icon_play");
    return f.root;
}

GameObject* BuildRate(engine::Transform* parent) {
    UITipRate* dialog = nullptr;
    Frame f = MakeFrame("UITipRate", parent, "panel_medium", {620, 480}, dialog);
    CloseCross(f.panel, [dialog] { dialog->ClickClose(); });
    Title(f.panel, "rate.title", -90);
    Body(f.panel, "rate.body", {0, 40}, {500, 60}, 28);
    // The stars come back from left to right, so index 0 is the first star. No listener is
    // attached here, and there is no confirm button: the toggles themselves are the answer.
    dialog->mStars = StarRow(f.panel, 130);
    return f.root;
}

}  // namespace

// Hands over the builders without running them. The strings are the keys the templates are asked
// for by, so a renamed key must be changed wherever it is requested; several differ from the
// builder's own name, such as UIGetHints for BuildHintFetch.
void RegisterMainSceneTemplates() {
    using engine::Templates;
    Templates::Register("Prefabs/UIOption", BuildOption);
    Templates::Register("Prefabs/UILanguage", BuildLanguage);
    Templates::Register("Prefabs/UIUnlock", [](engine::Transform* p) {
        return BuildPopup(p, "UIUnlock", "icon_unlock", kTeal, "unlock.title", "unlock.body",
                          false);
    });
    Templates::Register("Prefabs/UIGotHints", [](engine::Transform* p) {
        return BuildPopup(p, "UIGotHints", "icon_hint", kSun, "hints.added.title",
                          "hints.added.body", true);
    });
    Templates::Register("Prefabs/UITipSaved", [](engine::Transform* p) {
        // Between the picture and the save button: the notice covers neither the photo nor its mark.
        return BuildTipSaved(p, "UITipSaved", "tips.photoSaved", "tips.photoNotSaved", 300);
    });
    // Uses the default height of 420, higher than the 300 of the photo notice above.
    Templates::Register("Prefabs/UITipDone", [](engine::Transform* p) {
        return BuildTipSaved(p, "UITipDone", "tips.pictureComplete", "tips.notFinished");
    });
    Templates::Register("Prefabs/UITipBrokenPicture", [](engine::Transform* p) {
        return BuildTipSaved(p, "UITipBrokenPicture", "", "tips.brokenPicture");
    });
    Templates::Register("Prefabs/UITipNotSaved", [](engine::Transform* p) {
        return BuildTipSaved(p, "UITipNotSaved", "", "tips.progressNotSaved");
    });
    Templates::Register("Prefabs/UITipDeviceFull", [](engine::Transform* p) {
        return BuildTipSaved(p, "UITipDeviceFull", "", "tips.deviceFull");
    });
    Templates::Register("Prefabs/UITipLocked", [](engine::Transform* p) {
        // The words are the locked thing's own: what the player finishes to open it.
        return BuildTipSaved(p, "UITipLocked", "", "", 420, "icon_lock");
    });
    Templates::Register("Prefabs/UIGuide", BuildGuide);
    Templates::Register("Prefabs/UIHintsGuide", BuildHintGuide);
    Templates::Register("Prefabs/UIGetHints", BuildHintFetch);
    Templates::Register("Prefabs/UITipVideoUnavailable", BuildVideoUnavailable);
    Templates::Register("Prefabs/UITipUnLockMenu", BuildUnlockMenu);
    Templates::Register("Prefabs/UITipRate", BuildRate);
}

}  // namespace polypuzzle

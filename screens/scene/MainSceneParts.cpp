/*
 * Assembles, object by object, the loading screen, the scrolling picture list and the developers'
 * tools of the main scene. The builders run once and leave behind components holding pointers to
 * the widgets they need, so later taps act through those pointers and not through the builders.
 * `MainSceneParts` carries the shared state: the list and the tools read their parents, the
 * control and the board from it, so these must be set beforehand. The list is also written back,
 * both there and into the control.
 */
#include "screens/scene/MainSceneParts.h"

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/io/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "screens/DevToolkit.h"
#include "screens/MainScenePictureList.h"
#include "screens/ShowFPS.h"
#include "screens/UIControl.h"
#include "screens/UILoading.h"
#include "screens/VipTools.h"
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

}  // namespace

// Returns the component on the root, with its fade clips already stored in `anims`. Unlike the
// other builders it takes only the canvas, so it needs no control or board.
UILoading* BuildLoadingScreen(RectTransform* canvas) {
    auto* root = Fill("UILoading", canvas);
    Image(root, "", kBackdrop);  // nothing under it takes a tap while a picture builds
    auto* logo = Rect("Logo", root, {0.5f, 0.5f}, {0, 90}, {220, 220});
    Image(logo, "logo", kPaper, false);
    LabelAt(root, "pictures.loading", 34, kInkSoft, {0.5f, 0.5f}, {0, -80}, {600, 60});
    // Three dots that hop one after the other.
    for (int i = 0; i < 3; ++i) {
        // The dots stand at x = -44, 0 and 44, with the teal one in the middle.
        auto* dot = Rect("Dot" + std::to_string(i), root, {0.5f, 0.5f}, {(i - 1) * 44.0f, -150}, {24, 24});
        Image(dot, "dot", i == 1 ? kTeal : kCoral, false);
        auto clip = AnimationClip::Create("loading_dot", 0.9f, engine::WrapMode::Loop);
        // Each dot starts 0.15 s after its left neighbour. The last one leaves at 0.3, peaks at
        // 0.5 and lands at 0.7, inside the 0.9 s loop; a longer delay or more dots must still land
        // before the loop ends. The resting height of -150 repeats the dot's own position above,
        // so change both together.
        const float t0 = i * 0.15f;
        clip->AddCurve(
            "", AnimatedProperty::LocalPositionY,
            AnimationCurve({{0, -150}, {t0, -150}, {t0 + 0.2f, -128}, {t0 + 0.4f, -150}, {0.9f, -150}},
                           AnimationCurve::Interpolation::Smooth));
        auto* anim = dot->gameObject()->AddComponent<engine::Animation>();
        anim->AddClip(clip);  // plays by itself whenever the screen is up
    }
    auto* loading = root->gameObject()->AddComponent<UILoading>();
    loading->anims = {FadeClips(root->gameObject(), "loading", 0.2f, 0.3f)};
    return loading;
}

// Needs `screens` and `control` in `parts`. The cards are made here once, one per level file, and
// an empty folder gives an empty grid.
MainScenePictureList* BuildPictureList(MainSceneParts& parts) {
    auto* root = Fill("UIPictureList", parts.screens);
    Image(Backdrop(root), "", kBackdrop);
    auto* list = root->gameObject()->AddComponent<MainScenePictureList>();
    list->context = parts.control->Context();

    auto* header = Rect("Header", root, {0.5f, 1}, {0, 0}, {0, 170});
    header->SetAnchors({0, 1}, {1, 1});
    header->SetPivot({0.5f, 1});
    header->SetSizeDelta({0, 170});
    Image(Rect("Logo", header, {0, 1}, {84, -86}, {96, 96}), "logo", kPaper, false);
    auto* title = Rect("Title", header, {0, 1}, {330, -86}, {400, 80});
    Label(title, "pictures.title", 50, kInk, TextAnchor::MiddleLeft);
    // The handler outlives this call, so it captures the address of the control's popups and not
    // the local `parts` reference. The control must live as long as the button.
    Popups* popups = &parts.control->popups;
    RoundButton("Options", header, {1, 1}, {-80, -86}, "icon_gear", [popups] { popups->ShowOption(); });

    auto* view = Fill("Scroll", root);
    // The view gives up the header's 170 units and its centre moves down by half of that, 85, so
    // its top edge meets the header and its bottom edge stays on the screen's. A new header height
    // means changing both numbers.
    view->SetSizeDelta({0, -170});
    view->SetAnchoredPosition({0, -85});
    Image(view, "", {1, 1, 1, 0});
    view->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetScrollSensitivity(60);
    auto* content = Rect("Content", view, {0.5f, 1}, {0, 0}, {0, 0});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Two columns and their gap take 320 + 24 + 320 = 664 units before the padding. The cards
    // below are built at the same 320, and their 296 picture leaves a 12 unit rim.
    grid->cellSize = {320, 320};
    grid->spacing = {24, 24};
    grid->padding = {28, 28, 12, 40};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    // The content is created with no height; the fitter takes it from the grid's rows. With the
    // pivot at the top, it grows downwards as cards are added.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    list->mScroll = scroll;

    for (const std::string& name : engine::Assets::ListFolder("Level/json", {".json"})) {
        auto* card = Rect(name, content, {0.5f, 1}, {0, 0}, {320, 320});
        Image(card, "", kPaper);
        auto* picture = Rect("Picture", card, {0.5f, 0.5f}, {0, 0}, {296, 296});
        auto* image = picture->gameObject()->AddComponent<engine::RawImage>();
        image->SetRaycastTarget(false);
        auto* done = Rect("Done", card, {1, 0}, {-34, 34}, {52, 52});
        Image(done, "circle", kTeal, false);
        Image(Rect("Icon", done, {0.5f, 0.5f}, {0, 0}, {34, 34}), "icon_check", kPaper, false);
        done->gameObject()->SetActive(false);
        // `name` is copied because the loop variable refers to an element of a temporary list that
        // is gone after the loop. The same string names the card and is the key given to both
        // `OpenPicture` and `AddItem`.
        Clickable(card, [list, name] { list->OpenPicture(name); });
        list->AddItem(name, card, image, done->gameObject());
    }
    list->anims = {FadeClips(root->gameObject(), "list", 0.25f, 0.25f)};
    parts.control->uiLibrary = list;
    parts.pictures = list;
    return list;
}

// Needs `canvasRect`, `control` and `board` in `parts`. The panel hangs directly under the canvas
// and not under the tools, so it can cover the whole screen and be reordered on its own.
void BuildDeveloperTools(MainSceneParts& parts) {
    // The developers' panel: hidden until the tools open it.
    auto* panelRoot = Fill("DevToolkit", parts.canvasRect);
    Image(panelRoot, "", kDim);
    auto* panel = Rect("Panel", panelRoot, {0.5f, 0.5f}, {0, 0}, {620, 600});
    Image(panel, "panel_medium", kPaper);
    LabelAt(panel, engine::Caption::Verbatim("Developer"), 40, kInk, {0.5f, 1}, {0, -70}, {500, 60});
    auto* toolkit = panelRoot->gameObject()->AddComponent<DevToolkit>();
    // Adds a caption at `y` with its input box centred 56 units lower, both measured from the
    // panel's top. The first call puts its box at -196, reaching down to -231, which clears the
    // second caption at -290.
    auto field = [&](const std::string& caption, float y) {
        LabelAt(panel, engine::Caption::Verbatim(caption), 26, kInkSoft, {0.5f, 1}, {0, y}, {520, 40});
        auto* box = Rect(caption + "Field", panel, {0.5f, 1}, {0, y - 56}, {520, 70});
        Image(box, "pill_small", kBackdrop);
        auto* text = Label(box, "", 28, kInk, TextAnchor::MiddleCenter);
        auto* input = box->gameObject()->AddComponent<engine::InputField>();
        input->SetTextComponent(text);
        return input;
    };
    toolkit->inputForTest = field("Test ads (0 or 1)", -140);
    toolkit->inputHash = field("Test device hash", -290);
    // Both buttons are made without a click handler; the toolkit receives the buttons themselves.
    toolkit->btnCommit =
        PillButton("Commit", panel, {0.5f, 0}, {-140, 80}, engine::Caption::Verbatim("Save"), kTeal, nullptr, {}, {240, 96});
    toolkit->btnClear =
        PillButton("Clear", panel, {0.5f, 0}, {140, 80}, engine::Caption::Verbatim("Wipe data"), kCoral, nullptr, {}, {240, 96});
    panelRoot->gameObject()->SetActive(false);

    // The tools themselves, on the developers' devices only.
    auto* toolsRoot = Rect("VipTools", parts.canvasRect, {0.5f, 1}, {0, -220}, {600, 100});
    auto* tools = toolsRoot->gameObject()->AddComponent<VipTools>();
    tools->context = parts.control->Context();
    UIBoard* board = parts.board;
    auto* complete = PillButton("AutoComplete", toolsRoot, {0.5f, 0.5f}, {-120, 0}, engine::Caption::Verbatim("Complete"), kInk,
                                [board] { board->AutoComplete(); }, {}, {220, 84});
    // Starts hidden, and `VipTools` keeps the object so that it can be reached later.
    complete->gameObject()->SetActive(false);
    tools->btnAutoComplete = complete->gameObject();
    GameObject* panelObject = panelRoot->gameObject();
    // The frame rate, in the corner, with the tools.
    Fill("FPS", toolsRoot)->gameObject()->AddComponent<ShowFPS>();
    PillButton("Dev", toolsRoot, {0.5f, 0.5f}, {120, 0}, engine::Caption::Verbatim("Dev"), kInkSoft,
               [panelObject] {
                   panelObject->SetActive(true);
                   // Later siblings are drawn on top, and the tools were added to the canvas after
                   // the panel. Without this move they would show over the opened panel.
                   panelObject->transform()->SetAsLastSibling();
               },
               {}, {160, 84});
}

}  // namespace polypuzzle

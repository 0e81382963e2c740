/*
 * Builds the main scene in code: the controller's extras, the screens under the canvas and the
 * developer tools, joined by plain pointers and tap handlers. BuildMainScene runs the steps in
 * order and fills one MainSceneParts, so a step can only use the pointers set before it. The
 * picture to open, if there is one, decides between the full list screens and a plain list of the
 * level files. The order of the canvas's children matters as well, since later ones are drawn over
 * earlier ones. Handlers copy the pointers they need, because they run long after the builder has
 * returned.
 */
#include "app/scenes/MainScene.h"

#include <exception>
#include <string>
#include <vector>

#include "app/scenes/DailyScreens.h"
#include "app/scenes/LevelScreens.h"
#include "app/scenes/LibraryScreens.h"
#include "app/scenes/ListScreenParts.h"
#include "app/scenes/MainScenePictureList.h"
#include "app/scenes/MainSceneStyle.h"
#include "app/scenes/PhotoScreens.h"
#include "app/scenes/PictureOpener.h"
#include "app/scenes/SdkDialogs.h"
#include "daily/UIDaily.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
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
#include "screens/ShowFPS.h"
#include "screens/UIControl.h"
#include "screens/UILoading.h"
#include "screens/VipTools.h"

namespace polypuzzle {
namespace {

using namespace style;
using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

// The background music on the controller's own object, looping.
void AddMusic(UIControl* control) {
    auto* music = control->gameObject()->AddComponent<engine::AudioSource>();
    music->loop = true;
    // An empty path leaves the source without a clip and logs nothing; a file that is found but
    // does not load logs a warning. The scene is built in both cases.
    const std::string file =
        engine::Assets::ResolvePath(std::string("Sound/") + UIControl::BACKGROUND_MUSIC, {""});
    if (!file.empty()) {
        try {
            music->clip = engine::AudioClip::LoadFile(file);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("mosalo: no background music: ") + e.what());
        }
    }
    // Set even when no clip was loaded, so a non-null mMusic does not mean that there is music to
    // play.
    control->mMusic = music;
}

// An entry missing from the settings reads as false for IS_DEBUG and as an empty list for
// whiteList.
void ReadSettings(UIControl* control) {
    control->IS_DEBUG = engine::Settings::Get<bool>("IS_DEBUG", false);
    control->whiteList = engine::Settings::Get<std::vector<std::string>>("whiteList", {});
}

}  // namespace

// The component goes on the root that holds the backdrop, logo, text and dots, so the returned
// pointer stands for the whole screen. The caller hands it to the controller.
UILoading* BuildLoadingScreen(RectTransform* canvas) {
    auto* root = Fill("UILoading", canvas);
    Image(root, "", kBackdrop);  // nothing under it takes a tap while a picture builds
    auto* logo = Rect("Logo", root, {0.5f, 0.5f}, {0, 90}, {220, 220});
    Image(logo, "logo", kPaper, false);
    LabelAt(root, "Painting the outlines...", 34, kInkSoft, {0.5f, 0.5f}, {0, -80}, {600, 60});
    // Three dots that hop one after the other.
    for (int i = 0; i < 3; ++i) {
        // The dots stand at x = -44, 0 and 44, on the line y = -150 that the curve below starts
        // from and returns to.
        auto* dot = Rect("Dot" + std::to_string(i), root, {0.5f, 0.5f}, {(i - 1) * 44.0f, -150}, {24, 24});
        Image(dot, "dot", i == 1 ? kTeal : kCoral, false);
        auto clip = AnimationClip::Create("loading_dot", 0.9f, engine::WrapMode::Loop);
        // Each dot starts 0.15 s after the one before. The last one rests until 0.3 s, is at the
        // top at 0.5 s and down again at 0.7 s, inside the 0.9 s loop. A fifth dot would land at
        // 1.0 s, past the closing key, so more dots need a longer clip.
        const float t0 = i * 0.15f;
        // The keys are absolute heights, not offsets: -128 is a hop of 22 units from -150. Moving
        // the dots means changing these numbers too, or they jump to the old line when the clip
        // plays.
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

// Needs parts.screens and parts.control. It stores the list in the controller as uiLibrary, so
// this list takes the library's place and is shown first.
MainScenePictureList* BuildPictureList(MainSceneParts& parts) {
    auto* root = Fill("UIPictureList", parts.screens);
    Image(Backdrop(root), "", kBackdrop);
    auto* list = root->gameObject()->AddComponent<MainScenePictureList>();
    list->context = parts.control->Context();

    auto* header = Rect("Header", root, {0.5f, 1}, {0, 0}, {0, 170});
    // Anchored to both top corners, the header follows its parent's width: the 0 in the size below
    // means no difference from that width, and 170 is a plain height.
    header->SetAnchors({0, 1}, {1, 1});
    header->SetPivot({0.5f, 1});
    header->SetSizeDelta({0, 170});
    Image(Rect("Logo", header, {0, 1}, {84, -86}, {96, 96}), "logo", kPaper, false);
    auto* title = Rect("Title", header, {0, 1}, {330, -86}, {400, 80});
    Label(title, "Pictures", 50, kInk, TextAnchor::MiddleLeft);
    // The handler keeps a pointer to the controller's own popups rather than to parts, which is a
    // local of the caller.
    Popups* popups = &parts.control->popups;
    RoundButton("Options", header, {1, 1}, {-80, -86}, "icon_gear", [popups] { popups->ShowOption(); });

    auto* view = Fill("Scroll", root);
    // Makes room for the header: the view is 170 shorter than its parent, and moving its centre
    // down by half of that, 85, puts all of the gap at the top.
    view->SetSizeDelta({0, -170});
    view->SetAnchoredPosition({0, -85});
    // Fully transparent, but still a target for touches, so a drag that begins between two cards
    // can scroll the list.
    Image(view, "", {1, 1, 1, 0});
    view->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetScrollSensitivity(60);
    auto* content = Rect("Content", view, {0.5f, 1}, {0, 0}, {0, 0});
    content->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, the content grows downwards as the fitter makes it taller,
    // and the first row stays in place.
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Two columns fill a width of 720 exactly: 28 + 320 + 24 + 320 + 28. Five cards take three
    // rows, 12 + 3 * 320 + 2 * 24 + 40 = 1060 high.
    grid->cellSize = {320, 320};
    grid->spacing = {24, 24};
    grid->padding = {28, 28, 12, 40};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    list->mScroll = scroll;

    for (const std::string& name : engine::Assets::ListFolder("Level/json", {".json"})) {
        auto* card = Rect(name, content, {0.5f, 1}, {0, 0}, {320, 320});
        Image(card, "", kPaper);
        auto* picture = Rect("Picture", card, {0.5f, 0.5f}, {0, 0}, {296, 296});
        auto* image = picture->gameObject()->AddComponent<engine::RawImage>();
        // The picture and the check mark take no touches, so a tap anywhere on the card reaches
        // the card's own handler.
        image->SetRaycastTarget(false);
        auto* done = Rect("Done", card, {1, 0}, {-34, 34}, {52, 52});
        Image(done, "circle", kTeal, false);
        Image(Rect("Icon", done, {0.5f, 0.5f}, {0, 0}, {34, 34}), "icon_check", kPaper, false);
        done->gameObject()->SetActive(false);
        // The name is captured by copy, as the loop's string is gone by the time of a tap.
        Clickable(card, [list, name] { list->OpenPicture(name); });
        list->AddItem(name, card, image, done->gameObject());
    }
    list->anims = {FadeClips(root->gameObject(), "list", 0.25f, 0.25f)};
    parts.control->uiLibrary = list;
    // Stays null when the full list screens are built instead; BuildMainScene tests it before
    // setting the picture to open.
    parts.pictures = list;
    return list;
}

// Needs parts.canvasRect, parts.control and parts.board. Panel and tools are separate children of
// the canvas, so the panel can be hidden while the tools stay.
void BuildDeveloperTools(MainSceneParts& parts) {
    // The developers' panel: hidden until the tools open it.
    auto* panelRoot = Fill("DevToolkit", parts.canvasRect);
    Image(panelRoot, "", kDim);
    auto* panel = Rect("Panel", panelRoot, {0.5f, 0.5f}, {0, 0}, {620, 600});
    Image(panel, "panel_medium", kPaper);
    LabelAt(panel, "Developer", 40, kInk, {0.5f, 1}, {0, -70}, {500, 60});
    auto* toolkit = panelRoot->gameObject()->AddComponent<DevToolkit>();
    // Captures by reference, which is fine only because it is called within this function. The box
    // is placed 56 below its caption: captions at -140 and -290 give boxes at -196 and -346.
    auto field = [&](const std::string& caption, float y) {
        LabelAt(panel, caption, 26, kInkSoft, {0.5f, 1}, {0, y}, {520, 40});
        auto* box = Rect(caption + "Field", panel, {0.5f, 1}, {0, y - 56}, {520, 70});
        Image(box, "pill_small", kBackdrop);
        auto* text = Label(box, "", 28, kInk, TextAnchor::MiddleCenter);
        auto* input = box->gameObject()->AddComponent<engine::InputField>();
        input->SetTextComponent(text);
        return input;
    };
    toolkit->inputForTest = field("Test ads (0 or 1)", -140);
    toolkit->inputHash = field("Test device hash", -290);
    // Both buttons are made without a handler; the toolkit receives them through its fields.
    toolkit->btnCommit =
        PillButton("Commit", panel, {0.5f, 0}, {-140, 80}, "Save", kTeal, nullptr, {}, {240, 96});
    toolkit->btnClear =
        PillButton("Clear", panel, {0.5f, 0}, {140, 80}, "Wipe data", kCoral, nullptr, {}, {240, 96});
    panelRoot->gameObject()->SetActive(false);

    // The tools themselves, on the developers' devices only.
    auto* toolsRoot = Rect("VipTools", parts.canvasRect, {0.5f, 1}, {0, -220}, {600, 100});
    auto* tools = toolsRoot->gameObject()->AddComponent<VipTools>();
    tools->context = parts.control->Context();
    UIBoard* board = parts.board;
    auto* complete = PillButton("AutoComplete", toolsRoot, {0.5f, 0.5f}, {-120, 0}, "Complete", kInk,
                                [board] { board->AutoComplete(); }, {}, {220, 84});
    // Starts hidden, and the tools get the object so that they can show it.
    complete->gameObject()->SetActive(false);
    tools->btnAutoComplete = complete->gameObject();
    GameObject* panelObject = panelRoot->gameObject();
    // The frame rate, in the corner, with the tools.
    Fill("FPS", toolsRoot)->gameObject()->AddComponent<ShowFPS>();
    PillButton("Dev", toolsRoot, {0.5f, 0.5f}, {120, 0}, "Dev", kInkSoft,
               [panelObject] {
                   panelObject->SetActive(true);
                   // The panel was created before the tools, so without this step the tools'
                   // buttons would be drawn over it.
                   panelObject->transform()->SetAsLastSibling();
               },
               {}, {160, 84});
}

MainSceneParts BuildMainScene(const std::string& openPicture, bool quitIfUnreachable) {
    MainSceneParts parts;
    // Assigns only the inherited part; the members MainSceneParts adds stay null until the steps
    // below set them.
    static_cast<GameSceneParts&>(parts) = BuildGameSceneParts();
    RegisterMainSceneTemplates();
    RegisterSdkDialogTemplates();
    RegisterPromotionTemplates();
    BuildSdkCanvas();
    UIControl* control = parts.control;
    AddMusic(control);
    ReadSettings(control);
    // An unchecked cast: the canvas's transform has to be a RectTransform. Everything placed on
    // the canvas below starts from this pointer.
    parts.canvasRect = static_cast<RectTransform*>(parts.canvas->transform());

    CompleteGameScreen(parts.game);
    // The list screens are portrait layouts in the middle of the canvas; the game screen, the
    // loading screen and the pop-ups use the whole window.
    parts.screens = Column("Screens", parts.canvasRect);

    // The list screens, each one call; the one shown at the start is control->uiLibrary. The
    // thumbnail's flight serves every list. A picture to open that a screen lists is opened from
    // that screen; one that only has a level file, from a plain list of the level files.
    const PictureOpener::Route route =
        openPicture.empty() ? PictureOpener::Route::none : PictureOpener::RouteOf(openPicture);
    // No picture, or one that a screen lists, gets the full screens. A picture whose route is none
    // gets the plain list, as no other screen could open it.
    if (openPicture.empty() || route != PictureOpener::Route::none) {
        BuildLevelScreens(parts.screens, *control);  // the level menu, the level map and the topic library
        // The result is kept because the photo screens below need its myWorks, so the library has
        // to be built before them.
        const LibraryScreens lists = BuildLibraryScreens(parts.screens, *control);  // the library and My Works (registers their templates)
        BuildDailyScreens(parts.screens, *control, [](RectTransform* screen, UIDaily* daily) {
            // Each tab's handler holds its own copy of the Ref and tests it before the call. The
            // Daily tab is the one already showing and has no handler.
            engine::Ref<UIDaily> d(daily);
            listparts::TabBar(screen, {{"Library", "icon_book", true, false, [d] { if (d) d->ShowLibrary(); }},
                                       {"My Works", "icon_works", true, false, [d] { if (d) d->ShowMyWorks(); }},
                                       {"Daily", "icon_star", true, true, nullptr},
                                       {"Levels", "icon_number", true, false, [d] { if (d) d->ShowMenu(); }}});
        });
        // The way from a photo to a picture, over every list screen; My Works has its card.
        BuildPhotoScreens(parts.canvasRect, lists.myWorks, *control);
    } else {
        RegisterLibraryTemplates();  // the plain list's thumbnails fly like the library's
        BuildPictureList(parts);     // --autoplay opens its picture from the plain list
    }
    // The route is none for an empty name too, so this runs only with a picture to open and with
    // the list screens already built.
    if (route != PictureOpener::Route::none)
        PictureOpener::Start(openPicture, route, [quitIfUnreachable](const std::string&) {
            if (quitIfUnreachable) engine::Engine::Quit();
        });

    // Built after the list and photo screens so that it covers them; the developer tools follow
    // and lie above it.
    parts.loading = BuildLoadingScreen(parts.canvasRect);
    control->uiLoading = parts.loading;
    BuildDeveloperTools(parts);
    // The plain list exists only when openPicture names a picture without a route. The name has to
    // be set before the controller's first frame shows the list.
    if (parts.pictures) parts.pictures->openOnShow = openPicture;
    // The game screen waits, closed, until a picture opens.
    parts.game->gameObject()->SetActive(false);
    return parts;
}

}  // namespace polypuzzle

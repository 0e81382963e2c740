#include "screens/scene/LibraryScreens.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWidthFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "screens/UIControl.h"
#include "screens/UILibrary.h"
#include "screens/UILoadingPicture.h"
#include "screens/UIMyWorks.h"
#include "screens/UIPaintImageItem.h"
#include "screens/UIScrollRectController.h"
#include "screens/UISprites.h"
#include "screens/scene/ListScreenParts.h"
#include "screens/scene/MainSceneStyle.h"

namespace polypuzzle {
namespace {

using namespace listparts;

using engine::RectTransform;

// A page shows a banner picture (720 x 320) at 640 x 284, the same shape.
constexpr float kBannerHeight = 324;
// The "My photos" strip: its title, then a row of full-size thumbnails.
constexpr float kPhotoTitle = 56;
constexpr float kPhotoStripHeight = kPhotoTitle + UILoadingPicture::THUMBNAIL_SIZE + 24;
constexpr float kCell = UILoadingPicture::THUMBNAIL_SIZE;
// The theme chips' row under the banners: pills of one height, as wide as their captions.
constexpr float kThemeRowHeight = 92;
constexpr float kChipHeight = 60;
const glm::vec4 kInk{0.25f, 0.25f, 0.27f, 1};
const glm::vec4 kAccent{0.36f, 0.66f, 0.52f, 1};

RectTransform* Rect(const std::string& name, engine::Transform* parent) {
    return static_cast<RectTransform*>(engine::GameObject::Create<RectTransform>(name, parent)->transform());
}

RectTransform* Placed(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    RectTransform* r = Rect(name, parent);
    r->SetAnchors(anchor, anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

void Stretch(RectTransform* r) {
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    r->SetAnchoredPosition({0, 0});
}

// Interface sprites from "UI/", loaded once.
std::shared_ptr<engine::Sprite> UiSprite(const std::string& name) { return UISprites::Get(name); }

engine::SpriteImage* Picture(RectTransform* r, const std::string& sprite, glm::vec4 color = {1, 1, 1, 1}, bool touch = false) {
    auto* img = r->gameObject()->AddComponent<engine::SpriteImage>();
    img->SetSprite(UiSprite(sprite));
    img->SetColor(color);
    img->SetRaycastTarget(touch);
    return img;
}

engine::Text* Label(RectTransform* r, const engine::Caption& s, int size, glm::vec4 color) {
    auto* t = r->gameObject()->AddComponent<engine::Text>();
    t->SetCaption(s);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

// The thumbnail: a white card, the picture, a placeholder and three tags.
engine::GameObject* MakeThumbnail(engine::Transform* parent) {
    RectTransform* root = Rect("UIPaintImageItem", parent);
    root->gameObject()->SetActive(false);
    root->SetSizeDelta({kCell, kCell});
    Picture(root, "panel_small", {1, 1, 1, 1}, true);
    root->gameObject()->AddComponent<engine::Button>();

    RectTransform* loading = Placed("Loading", root, {0.5f, 0.5f}, {0, 0}, {kCell - 24, kCell - 24});
    Picture(loading, "", {0.9f, 0.9f, 0.88f, 1});
    RectTransform* image = Placed("Image", root, {0.5f, 0.5f}, {0, 0}, {kCell - 24, kCell - 24});
    auto* raw = image->gameObject()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);

    RectTransform* fresh = Placed("New", root, {0, 1}, {52, -26}, {88, 40});
    Picture(fresh, "pill_small", {0.95f, 0.42f, 0.36f, 1});
    Label(Placed("Text", fresh, {0.5f, 0.5f}, {0, 0}, {88, 40}), "library.newTag", 22, {1, 1, 1, 1});
    RectTransform* video = Placed("Video", root, {1, 1}, {-34, -34}, {52, 52});
    Picture(video, "icon_video", {1, 1, 1, 1});
    RectTransform* done = Placed("Done", root, {1, 0}, {-34, 34}, {52, 52});
    Picture(done, "icon_check", {1, 1, 1, 1});
    // How far a picture begun has come, in its lower left corner.
    RectTransform* percent = Placed("Percent", root, {0, 0}, {52, 26}, {88, 40});
    Picture(percent, "pill_small", {1, 1, 1, 0.92f});
    engine::Text* percentText = Label(Placed("Text", percent, {0.5f, 0.5f}, {0, 0}, {88, 40}), "", 22, kInk);
    for (RectTransform* tag : {fresh, video, done, percent}) tag->gameObject()->SetActive(false);

    auto* item = root->gameObject()->AddComponent<UIPaintImageItem>();
    item->mPercent = percentText;
    item->mLoading = loading->gameObject();
    item->mImage = raw;
    item->mNew = fresh->gameObject();
    item->mVideo = video->gameObject();
    item->mDone = done->gameObject();
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// The flying picture: a full-screen pop-up (it takes no touches) holding one raw image.
engine::GameObject* MakeLoadingPicture(engine::Transform* parent) {
    RectTransform* root = Rect("UILoadingPicture", parent);
    root->gameObject()->SetActive(false);
    Stretch(root);
    RectTransform* image = Placed("GrayImage", root, {0.5f, 0.5f}, {0, 0}, {kCell, kCell});
    auto* raw = image->gameObject()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    auto* dialog = root->gameObject()->AddComponent<UILoadingPicture>();
    dialog->mGrayImage = raw;
    dialog->mGrayImagePos.duration = 0.45f;
    dialog->mGrayImageRect.duration = 0.45f;
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// A tab's caption: its name is the object's, its words the string table's.
engine::Caption TabCaption(const std::string& name) {
    if (name == "Library") return "tabs.library";
    if (name == "My Works") return "tabs.myWorks";
    if (name == "Daily") return "tabs.daily";
    if (name == "Levels") return "tabs.levels";
    return engine::Caption::Verbatim(name);
}

}  // namespace

namespace listparts {

// The tab bar at the bottom of a list screen; unavailable tabs are greyed, locked and do not react.
engine::GameObject* TabBar(RectTransform* screen, const std::vector<Tab>& tabs) {
    RectTransform* bar = Rect("TabBar", screen);
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({0, kTabBar});
    bar->SetAnchoredPosition({0, 0});
    Picture(style::Backdrop(bar), "", {1, 1, 1, 0.98f}, true);
    const float w = 720.0f / static_cast<float>(tabs.size());
    engine::GameObject* dailyDot = nullptr;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const Tab& tab = tabs[i];
        RectTransform* cell = Placed(tab.name, bar, {0, 0.5f}, {w * (i + 0.5f), 0}, {w, kTabBar});
        Picture(cell, "", {1, 1, 1, 0}, true);
        const glm::vec4 tint = !tab.available ? glm::vec4(0.7f, 0.7f, 0.7f, 0.45f) : tab.current ? kAccent : kInk;
        Picture(Placed("Icon", cell, {0.5f, 0.5f}, {0, 16}, {56, 56}), tab.icon, tint);
        Label(Placed("Caption", cell, {0.5f, 0.5f}, {0, -38}, {w, 32}), TabCaption(tab.name), 22, tint);
        if (!tab.available) Picture(Placed("Lock", cell, {0.5f, 0.5f}, {26, 36}, {30, 30}), "icon_lock", {0.5f, 0.5f, 0.5f, 0.8f});
        auto* button = cell->gameObject()->AddComponent<engine::Button>();
        button->SetInteractable(tab.available);
        if (tab.available && tab.onClick) button->onClick.AddListener(tab.onClick);
        if (std::string(tab.name) == "Daily") {
            // The dot that marks today's picture as still waiting; its screen shows and hides it.
            RectTransform* dot = Placed("DailyTip", cell, {0.5f, 0.5f}, {30, 40}, {20, 20});
            Picture(dot, "dot", {0.95f, 0.42f, 0.36f, 1});
            dot->gameObject()->SetActive(false);
            dailyDot = dot->gameObject();
        }
    }
    return dailyDot;
}

void TopBar(RectTransform* screen, const engine::Caption& title, std::function<void()> onOption) {
    RectTransform* bar = Rect("TopBar", screen);
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, kTopBar});
    bar->SetAnchoredPosition({0, 0});
    Picture(style::Backdrop(bar), "", {1, 1, 1, 0.98f}, true);
    Label(Placed("Title", bar, {0.5f, 0.5f}, {0, 0}, {480, 80}), title, 40, kInk);
    if (onOption) {
        RectTransform* gear = Placed("Option", bar, {1, 0.5f}, {-60, 0}, {72, 72});
        Picture(gear, "icon_gear", kInk, true);
        gear->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(onOption);
    }
}

// A vertical grid of thumbnails between `top` and the tab bar; returns its scroll view. The grid
// spans the window's width and takes as many columns as fit, up to kMaxColumns: two in a portrait
// window, more in a wide one, the block of columns in the middle.
engine::ScrollRect* Grid(RectTransform* screen, float top) {
    RectTransform* view = Rect("Grid", screen);
    view->SetAnchors({0, 0}, {1, 1});
    view->SetOffsetMin({0, kTabBar});
    view->SetOffsetMax({0, -top});
    view->gameObject()->AddComponent<engine::CanvasWidthFitter>();
    Picture(view, "", {1, 1, 1, 0}, true);  // drags between thumbnails still scroll
    view->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetScrollSensitivity(60);
    RectTransform* content = Rect("Content", view);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kCell, kCell};
    grid->spacing = {40, 40};
    grid->padding = {60, 60, 40, 40};
    grid->constraint = engine::GridLayoutGroup::Constraint::Flexible;
    grid->maxColumns = kMaxColumns;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    return scroll;
}

RectTransform* Screen(const std::string& name, RectTransform* canvas) {
    RectTransform* screen = Rect(name, canvas);
    screen->gameObject()->SetActive(false);
    Stretch(screen);
    Picture(style::Backdrop(screen), "", {0.96f, 0.95f, 0.92f, 1}, true);
    return screen;
}

}  // namespace listparts

namespace {

using namespace listparts;

// The banner strip: the controller on a touchable frame, its scroll view on a child of its own
// so that drags reach the controller first, and the pages inside a masked viewport.
UIScrollRectController* BannerStrip(RectTransform* screen) {
    RectTransform* frame = Rect("BannerStrip", screen);
    frame->gameObject()->SetActive(false);
    frame->SetAnchors({0, 1}, {1, 1});
    frame->SetPivot({0.5f, 1});
    frame->SetSizeDelta({0, kBannerHeight});
    frame->SetAnchoredPosition({0, -kTopBar});
    Picture(frame, "", {1, 1, 1, 0}, true);
    RectTransform* scrollObject = Rect("Scroll", frame);
    Stretch(scrollObject);
    auto* scroll = scrollObject->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    RectTransform* viewport = Rect("Viewport", frame);
    Stretch(viewport);
    viewport->gameObject()->AddComponent<engine::Mask>();
    RectTransform* area = Rect("Area", viewport);
    area->SetAnchors({0, 0.5f}, {0, 0.5f});
    area->SetPivot({0, 0.5f});
    area->SetSizeDelta({0, kBannerHeight});
    area->SetAnchoredPosition({0, 0});
    auto makePage = [](engine::Transform* parent) {
        RectTransform* page = Rect("Page", parent);
        page->SetAnchors({0, 0.5f}, {0, 0.5f});
        page->SetPivot({0, 0.5f});
        page->SetSizeDelta({640, kBannerHeight - 40});
        return page;
    };
    scroll->SetViewport(viewport);
    scroll->SetContent(area);
    auto* strip = frame->gameObject()->AddComponent<UIScrollRectController>();
    strip->mScrollRect = scroll;
    strip->viewPort = viewport;
    strip->horizontalScrollArea = area;
    strip->pageSample = makePage(area);
    strip->clonePage = makePage;
    strip->pageSpace = 20;
    strip->eageSpace = 40;

    // The page dots under the pages: a row the controller centres, one dot per page, the current
    // one marked.
    RectTransform* dots = Placed("Dots", frame, {0.5f, 0}, {0, 4}, {640, 24});
    auto* row = dots->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    auto makeDot = [](engine::Transform* parent) {
        RectTransform* dot = Placed("Dot", parent, {0, 0.5f}, {0, 0}, {18, 18});
        Picture(dot, "dot", {0.7f, 0.7f, 0.7f, 0.9f});
        RectTransform* mark = Placed("Selected", dot, {0.5f, 0.5f}, {0, 0}, {18, 18});
        Picture(mark, "dot", kAccent);
        return dot->gameObject();
    };
    strip->togglesLayout = row;
    strip->toggleSample = makeDot(dots);
    strip->cloneToggle = makeDot;
    // The banners page by themselves, back and forth, until the player drags them.
    strip->autoScroll = true;
    strip->autoScrollTime = 5;
    frame->gameObject()->SetActive(true);
    return strip;
}

// A band whose content lies in a row that scrolls sideways when it does not fit, `spacing` apart
// with room at both ends; the band's own transparent picture lets drags between items scroll.
engine::ScrollRect* SidewaysRow(RectTransform* view, float spacing) {
    Picture(view, "", {1, 1, 1, 0}, true);
    view->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetScrollSensitivity(60);
    RectTransform* content = Rect("Content", view);
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* row = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->padding = {60, 60, 0, 0};
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    return scroll;
}

// The "My photos" strip under the banners: a title and a row of the player's own pictures that
// scrolls sideways, its thumbnails in line with the grid's two columns below.
engine::ScrollRect* PhotoStrip(RectTransform* screen) {
    RectTransform* frame = Rect("MyPhotos", screen);
    frame->gameObject()->SetActive(false);
    frame->SetAnchors({0, 1}, {1, 1});
    frame->SetPivot({0.5f, 1});
    frame->SetSizeDelta({0, kPhotoStripHeight});
    frame->SetAnchoredPosition({0, -kTopBar});
    Picture(frame, "", {0.91f, 0.9f, 0.86f, 1});  // a band of its own, told apart from the grid
    engine::Text* title = Label(Placed("Title", frame, {0, 1}, {60 + 240, -kPhotoTitle / 2 - 4}, {480, 44}), "library.myPhotos", 32, kInk);
    title->SetAlignment(engine::TextAnchor::MiddleLeft);
    RectTransform* view = Rect("Row", frame);
    view->SetAnchors({0, 0}, {1, 1});
    view->SetOffsetMin({0, 0});
    view->SetOffsetMax({0, -kPhotoTitle});
    return SidewaysRow(view, 40);  // drags between thumbnails still scroll
}

// The row of theme chips under the banners: a band across the window that scrolls sideways when
// its chips do not fit.
engine::ScrollRect* ThemeRow(RectTransform* screen) {
    RectTransform* view = Rect("Themes", screen);
    view->SetAnchors({0, 1}, {1, 1});
    view->SetPivot({0.5f, 1});
    view->SetSizeDelta({0, kThemeRowHeight});
    view->SetAnchoredPosition({0, -kTopBar});
    view->gameObject()->AddComponent<engine::CanvasWidthFitter>();  // the window's width, as the grid's
    return SidewaysRow(view, 16);  // drags between chips still scroll
}

// One theme chip: a pill with its caption, the accent colour when chosen.
UILibrary::ThemeChip MakeThemeChip(engine::Transform* row, const std::string& caption, std::function<void()> click) {
    RectTransform* chip = Rect("Chip " + caption, row);
    engine::SpriteImage* back = Picture(chip, "pill_small", {1, 1, 1, 1}, true);
    // "All" is the game's word; a theme's name is the catalogue's, shown as it is.
    const engine::Caption words = caption == UILibrary::ALL_THEMES_CAPTION ? engine::Caption("library.chip.all")
                                                                          : engine::Caption::Verbatim(caption);
    engine::Text* text = Label(Rect("Text", chip), words, 28, kInk);
    Stretch(static_cast<RectTransform*>(text->transform()));
    // Wide enough for "All" in the longer languages too (the word changes with the language, the
    // chip does not).
    chip->SetSizeDelta({std::max(text->PreferredSize().x + 48, 150.0f), kChipHeight});
    chip->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(std::move(click));
    engine::Ref<engine::SpriteImage> backRef(back);
    engine::Ref<engine::Text> textRef(text);
    return {chip->gameObject(), [backRef, textRef](bool selected) {
                if (auto* b = backRef.Get()) b->SetColor(selected ? kAccent : glm::vec4(1, 1, 1, 1));
                if (auto* t = textRef.Get()) t->SetColor(selected ? glm::vec4(1, 1, 1, 1) : kInk);
            }};
}

}  // namespace

void RegisterLibraryTemplates() {
    engine::Templates::Register(UIPaintImageItem::TEMPLATE, &MakeThumbnail);
    engine::Templates::Register(std::string("Prefabs/") + UILoadingPicture::TEMPLATE_NAME, &MakeLoadingPicture);
}

LibraryScreens BuildLibraryScreens(RectTransform* canvas, UIControl& control, UILibrary::BannerFactory banners) {
    RegisterLibraryTemplates();
    LibraryScreens out;

    // The library. Its grid starts below the banner strip once banners exist; an empty strip
    // gives its place to the grid.
    RectTransform* libraryRect = Screen("UILibrary", canvas);
    UIScrollRectController* strip = BannerStrip(libraryRect);
    auto* library = libraryRect->gameObject()->AddComponent<UILibrary>();
    library->context = control.Context();
    library->mBannerFactory = std::move(banners);
    library->mBannerScrollController = strip;
    library->mScroll = Grid(libraryRect, kTopBar);
    library->mThemeScroll = ThemeRow(libraryRect);
    library->mChipFactory = &MakeThemeChip;
    library->mPhotoScroll = PhotoStrip(libraryRect);
    library->mPhotoStrip = library->mPhotoScroll->transform()->parent()->gameObject();
    // The banners (when there are any), the theme chips, then the own pictures' strip (while
    // there is one), then the grid.
    auto layout = [strip, library] {
        const float banners = strip->gameObject()->activeSelf() ? kBannerHeight : 0;
        const float photos = library->mPhotoStrip->activeSelf() ? kPhotoStripHeight : 0;
        static_cast<RectTransform*>(library->mThemeScroll->transform())->SetAnchoredPosition({0, -(kTopBar + banners)});
        const float chips = kTopBar + banners + kThemeRowHeight;
        static_cast<RectTransform*>(library->mPhotoStrip->transform())->SetAnchoredPosition({0, -chips});
        static_cast<RectTransform*>(library->mScroll->transform())->SetOffsetMax({0, -(chips + photos)});
    };
    library->layoutPhotoStrip = [layout](bool) { layout(); };
    engine::Ref<UILibrary> lib(library);
    TopBar(libraryRect, "library.title", [lib] {
        if (lib) lib->ShowOption();
    });
    library->dailyTip =
        TabBar(libraryRect, {{"Library", "icon_book", true, true, nullptr},
                         {"My Works", "icon_works", true, false, [lib] { if (lib) lib->ShowMyWorks(); }},
                         {"Daily", "icon_star", true, false, [lib] { if (lib) lib->ShowDaily(); }},
                         {"Levels", "icon_number", true, false, [lib] { if (lib) lib->ShowMenu(); }}});

    // My Works.
    RectTransform* worksRect = Screen("UIMyWorks", canvas);
    auto* works = worksRect->gameObject()->AddComponent<UIMyWorks>();
    works->context = control.Context();
    works->mScroll = Grid(worksRect, kTopBar);
    works->mParent = works->mScroll->content();
    engine::Ref<UIMyWorks> mine(works);
    TopBar(worksRect, "myWorks.title", nullptr);
    works->dailyTip =
        TabBar(worksRect, {{"Library", "icon_book", true, false, [mine] { if (mine) mine->ShowLibrary(); }},
                       {"My Works", "icon_works", true, true, nullptr},
                       {"Daily", "icon_star", true, false, [mine] { if (mine) mine->ShowDaily(); }},
                       {"Levels", "icon_number", true, false, [mine] { if (mine) mine->ShowMenu(); }}});

    control.uiLibrary = library;
    control.uiMyWorks = works;
    // The screens wake (and make their first thumbnails) when they come up.
    libraryRect->gameObject()->SetActive(true);
    strip->gameObject()->SetActive(strip->pageNum > 0);
    layout();
    worksRect->gameObject()->SetActive(true);
    out.library = library;
    out.myWorks = works;
    return out;
}

}  // namespace polypuzzle

/*
 * Makes the level menu and the level map by hand-placing rectangles and components, then hands
 * both screens to the controller. Two template functions build the objects that repeat, the level
 * thumbnail and the menu card, and are registered by name before either screen wakes. Screens,
 * thumbnails and cards follow one pattern: create inactive, add components, fill in their fields,
 * then activate, so that nothing wakes half wired. The map reuses the library's grid and top bar
 * through two small adapters, while the menu builds a list of its own because its cards are wider.
 */
#include "screens/scene/LevelScreens.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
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
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"
#include "screens/UILevelImageItem.h"
#include "screens/UILoadingPicture.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuItem.h"
#include "screens/scene/ListScreenParts.h"
#include "screens/scene/MainSceneStyle.h"

namespace polypuzzle {
namespace {

using namespace style;
using namespace listparts;
using engine::RectTransform;
using engine::TextAnchor;

// The same constant sizes the cells of Grid, so a thumbnail fills its cell exactly.
constexpr float kCell = UILoadingPicture::THUMBNAIL_SIZE;
// Serves as both the card's size and the menu grid's cell size, so the two stay equal. With the
// grid's side padding of 40 + 40, a 640 card takes up 720, the width TabBar shares out among its
// tabs.
constexpr glm::vec2 kCard{640, 300};

// The level thumbnail: the library's card with two digits over it, and the flip that reveals it.
engine::GameObject* MakeLevelThumbnail(engine::Transform* parent) {
    auto* root = Rect("UILevelImageItem", parent, {0.5f, 0.5f}, {0, 0}, {kCell, kCell});
    // A component wakes with its object, so the thumbnail stays inactive until the item at the end
    // has all its references.
    root->gameObject()->SetActive(false);
    Image(root, "panel_small", kPaper);
    root->gameObject()->AddComponent<engine::Button>();
    auto* loading = Rect("Loading", root, {0.5f, 0.5f}, {0, 0}, {kCell - 24, kCell - 24});
    Image(loading, "", {0.9f, 0.9f, 0.88f, 1}, false);
    // Same place and size as the placeholder and created after it, so the picture covers it once
    // shown. Both leave a 12-unit rim of the card visible on each side.
    auto* image = Rect("Image", root, {0.5f, 0.5f}, {0, 0}, {kCell - 24, kCell - 24});
    auto* raw = image->gameObject()->AddComponent<engine::RawImage>();
    // The picture covers nearly the whole card and would otherwise swallow the presses meant for
    // the button on the root.
    raw->SetRaycastTarget(false);

    // The number, centred whether it has one digit or two.
    auto* digits = Rect("Number", root, {0.5f, 0.5f}, {0, 0}, {160, 120});
    // Two digits take 64 + 4 + 64 = 132 of the 160 available.
    auto* row = digits->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 4;
    row->childAlignment = TextAnchor::MiddleCenter;
    auto digit = [&](const char* name) {
        auto* r = Rect(name, digits, {0.5f, 0.5f}, {0, 0}, {64, 96});
        return Image(r, "bg_number_0", kCoral, false);
    };
    // The row places its children in the order they are made, so the tens must come first: the
    // other way round, 12 would read 21.
    engine::SpriteImage* tens = digit("Num01");
    engine::SpriteImage* ones = digit("Num02");

    auto* video = Rect("Video", root, {1, 1}, {-34, -34}, {52, 52});
    Image(video, "icon_video", kPaper, false);
    auto* done = Rect("Done", root, {1, 0}, {-34, 34}, {52, 52});
    Image(done, "icon_check", kPaper, false);
    // A level not reached yet: a lock under its number.
    auto* lock = Rect("Lock", root, {0.5f, 0}, {0, 66}, {44, 44});
    Image(lock, "icon_lock", kInkSoft, false);
    for (auto* tag : {video, done, lock}) tag->gameObject()->SetActive(false);

    // The horizontal scale runs from 1 to 0 at 0.25 s and back to 1 at 0.5 s, so halfway through
    // the card is edge-on and nothing of it shows. The empty path aims the curve at the object
    // that holds the animation, which turns the whole card at once.
    auto clip = engine::AnimationClip::Create(UILevelImageItem::OVERTURN_CLIP, 0.5f, engine::WrapMode::Once);
    clip->AddCurve("", engine::AnimatedProperty::LocalScaleX,
                   engine::AnimationCurve({{0, 1}, {0.25f, 0}, {0.5f, 1}}, engine::AnimationCurve::Interpolation::Smooth));
    auto* flip = root->gameObject()->AddComponent<engine::Animation>();
    // The flip has to be started by name; without this it would run as soon as a thumbnail
    // appears.
    flip->playAutomatically = false;
    flip->AddClip(clip);

    auto* item = root->gameObject()->AddComponent<UILevelImageItem>();
    item->mLoading = loading->gameObject();
    item->mImage = raw;
    item->mVideo = video->gameObject();
    item->mDone = done->gameObject();
    item->levelNum01 = tens;
    item->levelNum02 = ones;
    item->levelImageOverturnAni = flip;
    item->mLock = lock->gameObject();
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// The menu card: the group picture (colour and grey), title, description, progress, lock and button.
engine::GameObject* MakeMenuCard(engine::Transform* parent) {
    auto* root = Rect("UIMenuItem", parent, {0.5f, 1}, {0, 0}, kCard);
    root->gameObject()->SetActive(false);
    Image(root, "panel_small", kPaper);
    root->gameObject()->AddComponent<engine::Button>();
    auto picture = [&](const char* name) {
        auto* r = Rect(name, root, {0, 0.5f}, {152, 4}, {200, 200});
        auto* raw = r->gameObject()->AddComponent<engine::RawImage>();
        raw->SetRaycastTarget(false);
        return raw;
    };
    engine::RawImage* colour = picture("Picture");
    // Lies exactly over the coloured picture and is made later, so it hides that one whenever both
    // are active.
    engine::RawImage* grey = picture("PictureGray");
    auto text = [&](const char* name, int size, glm::vec4 color, float y, float h) {
        auto* r = Rect(name, root, {0, 0.5f}, {436, y}, {300, h});
        return Label(r, "", size, color, TextAnchor::MiddleLeft);
    };
    engine::Text* title = text("Title", 32, kInk, 84, 48);
    engine::Text* desc = text("Desc", 20, kInkSoft, 34, 56);
    engine::Text* progress = text("Progress", 28, kTeal, -18, 40);
    // Has the look of a button but no Button component: the card's one Button sits on the root, so
    // the entire card is the press area.
    auto* button = Rect("Button", root, {0, 0.5f}, {386, -76}, {180, 72});
    engine::SpriteImage* buttonBg = Image(button, "pill_small", kCoral, false);
    engine::Text* caption = Label(Rect("Caption", button, {0.5f, 0.5f}, {0, 2}, {180, 60}), "", 28, kPaper,
                                  TextAnchor::MiddleCenter);
    auto* lock = Rect("Lock", root, {1, 0.5f}, {-78, -76}, {52, 52});
    Image(lock, "icon_lock", kInkSoft, false);
    // Shares its spot with the lock, so the two are meant to be shown in turn. Both are still
    // active when the card's component is added.
    auto* unlock = Rect("Unlock", root, {1, 0.5f}, {-78, -76}, {52, 52});
    Image(unlock, "icon_unlock", kTeal, false);
    auto* done = Rect("Done", root, {0, 0.5f}, {232, -72}, {56, 56});
    Image(done, "circle", kTeal, false);
    Image(Rect("Icon", done, {0.5f, 0.5f}, {0, 0}, {36, 36}), "icon_check", kPaper, false);
    done->gameObject()->SetActive(false);

    auto* card = root->gameObject()->AddComponent<UIMenuItem>();
    card->mBg = colour;
    card->mBG_Gray = grey;
    card->mBgTitle = title;
    card->mBgDesc = desc;
    card->mButtonText = caption;
    card->mButtonBg = buttonBg;
    card->levelCompletePro = progress;
    card->menuLock = lock->gameObject();
    card->menuUnLock = unlock->gameObject();
    card->imgDone = done->gameObject();
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

}  // namespace

namespace listparts {

// A son screen's title bar: the title in the middle, a back arrow on the left that acts as the
// back key.
engine::Text* TitleWithBack(RectTransform* screen, engine::Component* dialog) {
    // The empty caption leaves the words to whoever receives the returned text, and the null
    // callback keeps TopBar from adding its gear.
    TopBar(screen, "", nullptr);
    auto* title = screen->Find("TopBar/Title")->gameObject()->GetComponent<engine::Text>();
    // The button's callback holds a Ref and not the bare pointer, so a press after the screen is
    // gone finds null and does nothing. The same happens if the component is not a UIDialog.
    engine::Ref<engine::Component> target(dialog);
    RoundButton("Back", screen->Find("TopBar"), {0, 0.5f}, {64, 0}, "icon_back",
                [target] {
                    if (auto* d = dynamic_cast<UIDialog*>(target.Get())) d->DoClose();
                },
                84);
    return title;
}

// A son screen's grid runs down to the bottom edge: there is no tab bar under it.
engine::ScrollRect* FullGrid(RectTransform* screen) {
    engine::ScrollRect* scroll = Grid(screen, kTopBar);
    auto* view = static_cast<RectTransform*>(scroll->transform());
    // Grid leaves kTabBar free at the bottom; only that y is cleared, and the side offset is kept.
    view->SetOffsetMin({view->offsetMin().x, 0});
    // Under everything the screen holds but its backdrop.
    scroll->transform()->SetSiblingIndex(screen->Find("Backdrop") ? 1 : 0);
    return scroll;
}

}  // namespace listparts

void RegisterLevelTemplates() {
    engine::Templates::Register(UILevelImageItem::LEVEL_TEMPLATE, &MakeLevelThumbnail);
    engine::Templates::Register(UIMenuItem::TEMPLATE, &MakeMenuCard);
}

LevelScreens BuildLevelScreens(RectTransform* canvas, UIControl& control) {
    // Must come before the menu wakes, since it makes its cards from these templates at that
    // moment.
    RegisterLevelTemplates();
    LevelScreens out;

    // The level menu: the cards in a vertical list (side by side in a wide window, up to three),
    // the tab bar under it.
    RectTransform* menuRect = Screen("UIMenu", canvas);
    auto* view = Fill("List", menuRect);
    view->SetOffsetMin({0, kTabBar});
    view->SetOffsetMax({0, -kTopBar});
    view->gameObject()->AddComponent<engine::CanvasWidthFitter>();
    // Fully transparent, there so that drags starting between two cards still scroll the list.
    Image(view, "", {1, 1, 1, 0});
    view->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetScrollSensitivity(60);
    auto* content = Rect("Content", view, {0.5f, 1}, {0, 0}, {0, 0});
    content->SetAnchors({0, 1}, {1, 1});
    // Pinned to the top edge, the content grows downwards as cards are added. Its height comes
    // from the fitter below: five cards in one column need 30 + 5 × 300 + 4 × 30 + 40 = 1690.
    content->SetPivot({0.5f, 1});
    auto* column = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    column->cellSize = kCard;
    column->spacing = {30, 30};
    column->padding = {40, 40, 30, 40};
    column->constraint = engine::GridLayoutGroup::Constraint::Flexible;
    // A second column needs a width of 80 + 2 × 640 + 30 = 1390 and a third 2060; anything wider
    // only adds margin.
    column->maxColumns = 3;
    column->childAlignment = TextAnchor::UpperCenter;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    auto* menu = menuRect->gameObject()->AddComponent<UIMenu>();
    menu->context = control.Context();
    menu->mScroll = scroll;
    menu->mParent = content;
    engine::Ref<UIMenu> m(menu);
    TopBar(menuRect, "levels.title", nullptr);
    // TabBar returns the dot on its Daily tab, hidden at first, which the menu keeps to show or
    // hide. The Levels tab is the current one and has no callback, so pressing it does nothing.
    menu->dailyTip =
        TabBar(menuRect, {{"Library", "icon_book", true, false, [m] { if (m) m->ShowLibrary(); }},
                      {"My Works", "icon_works", true, false, [m] { if (m) m->ShowMyWorks(); }},
                      {"Daily", "icon_star", true, false, [m] { if (m) m->ShowDaily(); }},
                      {"Levels", "icon_number", true, true, nullptr}});

    // The level map.
    RectTransform* levelRect = Screen("UILevel", canvas);
    auto* level = levelRect->gameObject()->AddComponent<UILevel>();
    level->context = control.Context();
    level->mScroll = FullGrid(levelRect);
    // Read from the scroll view, so mScroll has to be assigned first.
    level->mParent = level->mScroll->content();
    level->mTitle = TitleWithBack(levelRect, level);

    control.uiMenu = menu;
    control.uiLevel = level;
    // Comes last on purpose: waking the screens runs their start-up code, and by now their fields
    // are filled and the controller knows both of them.
    for (RectTransform* r : {menuRect, levelRect}) r->gameObject()->SetActive(true);
    out.menu = menu;
    out.level = level;
    return out;
}

}  // namespace polypuzzle

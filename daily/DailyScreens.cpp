/*
 * Builds the daily screen and the daily challenge screen as trees of engine objects and hands the
 * parts to UIDaily and UIDailyChallenge through their public fields. BuildDailyScreens is the way
 * in: it registers the templates for day cells, thumbnails and carousel pages, builds both
 * screens, stores them in the control and then wakes the daily one. Objects that carry a screen or
 * item component are switched off while they are built, so the component starts with its fields
 * filled. The sections of the daily screen are stacked from the top by sums of the same height
 * constants, so changing one height moves the sections under it.
 */
#include "daily/DailyScreens.h"

#include "daily/UIDaily.h"
#include "daily/UIDailyChallenge.h"
#include "daily/UIDailyImageItem.h"
#include "daily/UIDailyItem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "screens/UIControl.h"
#include "screens/UILoadingPicture.h"
#include "screens/UIScrollRectTemplateController.h"
#include "screens/scene/MainSceneStyle.h"

namespace polypuzzle {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::RectTransform;
using engine::TextAnchor;
using namespace style;

// Heights from the top of the daily screen: the bar ends at 110, the carousel runs from 120 to
// 450, the progress bar from 460 to 556, and the calendar starts at 562. The small gaps are
// literals in the section builders.
constexpr float kTopBar = 110;
constexpr float kThumb = UILoadingPicture::DAILY_THUMBNAIL_SIZE;
constexpr float kPage = 300;
constexpr float kCarousel = 330;
constexpr float kBar = 96;
// Seven columns of 96 make 672, which leaves room for the calendar card's padding inside the 720
// wide layout.
constexpr glm::vec2 kCell{96, 74};
constexpr glm::vec4 kGrey{0.78f, 0.79f, 0.82f, 1};
constexpr glm::vec4 kGold{1.0f, 0.74f, 0.16f, 1};

// Gives the object a clip that scales it from 0.2 past its full size to the peak and back to 1, so
// it comes to rest at normal size. The peak falls at 60% of the length: the medal's 0.6 seconds
// reach 1.3 at 0.36. An Animation already on the object is reused and gains the clip; a new one is
// kept from playing by itself, so the screen chooses the moment.
engine::Animation* Pulse(engine::GameObject* go, const std::string& name, float length, float peak) {
    auto* anim = go->GetComponent<engine::Animation>();
    if (!anim) {
        anim = go->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
    }
    auto clip = AnimationClip::Create(name, length);
    const AnimationCurve grow({{0, 0.2f}, {length * 0.6f, peak}, {length, 1}}, AnimationCurve::Interpolation::Smooth);
    clip->AddCurve("", AnimatedProperty::LocalScaleX, grow);
    clip->AddCurve("", AnimatedProperty::LocalScaleY, grow);
    anim->AddClip(clip);
    return anim;
}

// A centred text filling its parent. It takes no touches, so a tap on the digits reaches the
// clickable object under them.
engine::Text* Number(engine::Transform* parent, const std::string& name, int size, glm::vec4 color) {
    auto* t = Label(Fill(name, parent), "", size, color, TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

// A calendar cell: open or locked look, today's ring, the selection, the medal of a won day.
engine::GameObject* MakeDayCell(engine::Transform* parent) {
    RectTransform* root = Rect("UIDailyItem", parent, {0.5f, 0.5f}, {0, 0}, kCell);
    // Off until the fields are set at the end; otherwise UIDailyItem could wake with null parts.
    root->gameObject()->SetActive(false);
    // Fully transparent but touchable: it makes the whole cell a tap target, not just the digits.
    Image(root, "", {1, 1, 1, 0}, true);
    Clickable(root, nullptr);
    RectTransform* day = Fill("Day", root);
    // Siblings made later draw over earlier ones, so the order here is the layering: selection
    // disc, today's ring, digits, then the medal on top of them all.
    RectTransform* select = Rect("Select", day, {0.5f, 0.5f}, {0, 0}, {68, 68});
    Image(select, "circle", kCoral, false);
    RectTransform* today = Rect("Today", day, {0.5f, 0.5f}, {0, 0}, {76, 76});
    Image(today, "circle", {kCoral.r, kCoral.g, kCoral.b, 0.25f}, false);
    RectTransform* open = Fill("Open", day);
    RectTransform* lock = Fill("Lock", day);
    auto* text = Number(open, "Text", 30, kInk);
    // Lies in the same place as the normal number, in the light colour that reads on coral. It
    // starts off, so the two do not overlap until the cell chooses one.
    auto* todayText = Number(open, "TodayText", 32, kPaper);
    auto* lockText = Number(lock, "LockText", 28, kGrey);
    RectTransform* medal = Rect("Medal", day, {0.5f, 0.5f}, {0, 0}, {64, 64});
    Image(medal, "badge", kGold, false);
    Image(Rect("Star", medal, {0.5f, 0.5f}, {0, 0}, {36, 36}), "icon_star", kPaper, false);
    for (RectTransform* r : {select, today}) r->gameObject()->SetActive(false);
    todayText->gameObject()->SetActive(false);

    auto* cell = root->gameObject()->AddComponent<UIDailyItem>();
    // From here the component holds the parts by pointer and switches them itself; a part added
    // above has no effect on it until it is assigned here.
    cell->mDay = day->gameObject();
    cell->mOpen = open->gameObject();
    cell->mLock = lock->gameObject();
    cell->mToday = today->gameObject();
    cell->mSelect = select->gameObject();
    cell->medals = medal->gameObject();
    cell->mText = text;
    cell->todayText = todayText;
    cell->mLockText = lockText;
    // The star is a child of the medal, so it scales along with it.
    cell->mGetMedalAnim = Pulse(medal->gameObject(), "medal", 0.6f, 1.3f);
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// A day thumbnail: the library thumbnail's card, picture, placeholder, video and done tags, and
// the day number (on a coral pill for today, with a coral frame).
engine::GameObject* MakeDayThumbnail(engine::Transform* parent) {
    RectTransform* root = Rect("UIDailyImageItem", parent, {0.5f, 0.5f}, {0, 0}, {kThumb, kThumb});
    // Same pattern as the day cell: off while it is built, on again once every field is assigned.
    root->gameObject()->SetActive(false);
    Image(root, "", {1, 1, 1, 0}, true);  // takes the taps; the card below draws
    Clickable(root, nullptr);
    // An even coral rim round the square picture (the rounded card sprite, stretched to a square,
    // would show only at the picture's sides).
    RectTransform* frame = Rect("TodayFrame", root, {0.5f, 0.5f}, {0, 0}, {kThumb - 8, kThumb - 8});
    // The frame is 16 units larger than the picture in both directions, so it reaches 8 units past
    // the picture on each side.
    Image(frame, "", kCoral, false);
    // The same rim in ink for the past day picked in the calendar.
    RectTransform* selectFrame = Rect("SelectFrame", root, {0.5f, 0.5f}, {0, 0}, {kThumb - 8, kThumb - 8});
    Image(selectFrame, "", kInk, false);
    selectFrame->gameObject()->SetActive(false);
    Image(Rect("Card", root, {0.5f, 0.5f}, {0, 0}, {kThumb, kThumb}), "panel_small", kPaper, false);
    // The placeholder has exactly the picture's rectangle and is made before it, so a loaded
    // picture covers it.
    RectTransform* loading = Rect("Loading", root, {0.5f, 0.5f}, {0, 0}, {kThumb - 24, kThumb - 24});
    Image(loading, "", {0.9f, 0.9f, 0.88f, 1}, false);
    RectTransform* image = Rect("Image", root, {0.5f, 0.5f}, {0, 0}, {kThumb - 24, kThumb - 24});
    // Touches are turned off here because they have to reach the root, which carries the click.
    image->gameObject()->AddComponent<engine::RawImage>()->SetRaycastTarget(false);
    // The corner tags are anchored to a corner and offset inwards to their centre. With 34 units
    // of offset and a 52 unit box, this one ends 34 - 26 = 8 units from the edges; the done tag
    // mirrors it at the bottom.
    RectTransform* video = Rect("Video", root, {1, 1}, {-34, -34}, {52, 52});
    Image(video, "icon_video", kPaper, false);
    RectTransform* done = Rect("Done", root, {1, 0}, {-34, 34}, {52, 52});
    Image(done, "icon_check", kPaper, false);
    RectTransform* dayPill = Rect("DayNumber", root, {0, 1}, {44, -30}, {68, 40});
    Image(dayPill, "pill_small", {1, 1, 1, 0.92f}, false);
    auto* dayText = Number(dayPill, "Text", 24, kInk);
    // Same place and size as the plain day pill, so the item should show one of the two. Each pill
    // has its own text, and both need the day number.
    RectTransform* todayPill = Rect("TodayNumber", root, {0, 1}, {44, -30}, {68, 40});
    Image(todayPill, "pill_small", kCoral, false);
    auto* todayText = Number(todayPill, "Text", 24, kPaper);
    // How far a day's picture begun has come, in its lower left corner.
    RectTransform* percent = Rect("Percent", root, {0, 0}, {52, 30}, {88, 40});
    Image(percent, "pill_small", {1, 1, 1, 0.92f}, false);
    auto* percentText = Number(percent, "Text", 22, kInk);
    // These tags depend on the day's state, so a fresh thumbnail starts without them.
    for (RectTransform* tag : {video, done, percent}) tag->gameObject()->SetActive(false);

    auto* item = root->gameObject()->AddComponent<UIDailyImageItem>();
    item->mLoading = loading->gameObject();
    item->mImage = image->gameObject()->GetComponent<engine::RawImage>();
    item->mVideo = video->gameObject();
    item->mDone = done->gameObject();
    // This field holds the text, while the object switched off above is the pill around it.
    // Showing the number also takes switching on the text's parent.
    item->mPercent = percentText;
    item->gDailyBGToday = frame->gameObject();
    item->showDailyText = dayText;
    item->showDailyTextToday = todayText;
    item->mDayTag = dayPill->gameObject();
    item->mTodayTag = todayPill->gameObject();
    item->mSelectFrame = selectFrame->gameObject();
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

engine::GameObject* MakePage(engine::Transform* parent) {
    RectTransform* page = Rect("Page", parent, {0, 0.5f}, {0, 0}, {kPage, kCarousel});
    // With the pivot at the left middle, a page's x position is its left edge, so pages can be set
    // side by side by adding up widths.
    page->SetPivot({0, 0.5f});
    return page->gameObject();
}

// The carousel: the template strip on a touchable frame, its scroll view on a child so drags
// reach the strip first, the pages inside a masked viewport.
UIScrollRectTemplateController* Carousel(RectTransform* screen, UIDaily* daily) {
    // The anchor is the top edge and the position is the frame's centre: -110 - 165 - 10 = -285,
    // so the frame covers 120 to 450 below the top.
    RectTransform* frame = Rect("Carousel", screen, {0.5f, 1}, {0, -kTopBar - kCarousel * 0.5f - 10}, {720, kCarousel});
    // Transparent but touchable, so drags that start between the pictures are caught too.
    Image(frame, "", {1, 1, 1, 0}, true);
    RectTransform* scrollObject = Fill("Scroll", frame);
    auto* scroll = scrollObject->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    RectTransform* viewport = Fill("Viewport", frame);
    viewport->gameObject()->AddComponent<engine::Mask>();
    // The strip of pages starts with no width. Its pivot is on the left, so widening it extends it
    // to the right and leaves the first page in place.
    RectTransform* area = Rect("Area", viewport, {0, 0.5f}, {0, 0}, {0, kCarousel});
    area->SetPivot({0, 0.5f});
    scroll->SetViewport(viewport);
    scroll->SetContent(area);
    // Made by the same function as the registered page template, so the two cannot differ in size.
    // It hangs on the frame and not in the scrolled area, and stays hidden, so it does not count
    // as a page.
    RectTransform* sample = static_cast<RectTransform*>(MakePage(frame)->transform());
    sample->gameObject()->SetActive(false);
    auto* strip = frame->gameObject()->AddComponent<UIScrollRectTemplateController>();
    strip->mScrollRect = scroll;
    strip->viewPort = viewport;
    strip->horizontalScrollArea = area;
    strip->pageSample = sample;
    strip->pageSpace = 0;
    // The margin that centres the first and last page: (720 - 300) / 2 = 210, which puts the first
    // page's centre at 210 + 150 = 360, the middle of the width. It relies on the frame being 720
    // wide.
    strip->eageSpace = (720 - kPage) * 0.5f;
    // The question mark after the last page of a month still running.
    RectTransform* mask = Rect("QuestionMask", area, {0, 0.5f}, {0, 0}, {kThumb * 0.8f, kThumb * 0.8f});
    mask->SetPivot({0, 0.5f});
    Image(mask, "panel_small", {0.88f, 0.88f, 0.9f, 1}, false);
    Label(mask, engine::Caption::Verbatim("?"), 120, kPaper, TextAnchor::MiddleCenter);
    mask->gameObject()->SetActive(false);
    daily->questionMask = mask->gameObject();
    daily->mScroll = scroll;
    daily->mDailyImageScrollController = strip;
    return strip;
}

void TopBar(RectTransform* screen, UIDaily* daily) {
    RectTransform* bar = Rect("TopBar", screen, {0.5f, 1}, {0, -kTopBar * 0.5f}, {720, kTopBar});
    Image(Backdrop(bar), "", {1, 1, 1, 0.98f}, true);
    daily->currentMonthText = LabelAt(bar, "", 40, kInk, {0.5f, 0.5f}, {0, 0}, {420, 80});
    // Today's picture is waiting: a dot beside the title.
    RectTransform* tip = Rect("DailyTip", bar, {0.5f, 0.5f}, {120, 22}, {20, 20});
    Image(tip, "dot", kCoral, false);
    daily->dailyTip = tip->gameObject();
    // The button callbacks below keep this reference and test it, so a click that comes after the
    // screen is destroyed does nothing.
    engine::Ref<UIDaily> self(daily);
    // The month arrows are the back arrow every screen uses; the next month's points the other way.
    auto side = [&](const std::string& name, float x, bool next, bool enabled, std::function<void()> onClick) {
        RectTransform* r = Rect(name, bar, {0.5f, 0.5f}, {x, 0}, {88, 88});
        Image(r, "round_button", enabled ? kPaper : kBackdrop, true);
        RectTransform* icon = Rect("Icon", r, {0.5f, 0.5f}, {0, 3}, {88 * 0.55f, 88 * 0.55f});
        Image(icon, "icon_back", enabled ? kInk : kGrey, false);
        // Only the icon is mirrored; the round button behind it keeps its shape and shading.
        if (next) icon->SetLocalScale({-1, 1, 1});
        // The greyed arrow gets no click handler, but its image still takes touches, so a tap on
        // it ends there.
        if (enabled) Clickable(r, std::move(onClick));
        return r->gameObject();
    };
    daily->preMonthClick = side("PreMonth", -290, false, true, [self] {
        if (self) self->PreMonthClick();
    });
    daily->preMonthUnClick = side("PreMonthOff", -290, false, false, nullptr);
    daily->nextMonthClick = side("NextMonth", 290, true, true, [self] {
        if (self) self->NextMonthClick();
    });
    daily->nextMonthUnClick = side("NextMonthOff", 290, true, false, nullptr);
    // Swells the live arrow to 1.15 at 0.48 of its 0.8 seconds. The greyed one has no animation.
    daily->clickPreMonthAni = Pulse(daily->preMonthClick, "hint", 0.8f, 1.15f);
}

// Three fill segments between four crowns: the first win, 10, 20 and every day of the month.
void ProgressBar(RectTransform* screen, UIDaily* daily) {
    const float top = kTopBar + kCarousel + 20;
    RectTransform* bar = Rect("Progress", screen, {0.5f, 1}, {0, -top - kBar * 0.5f}, {720, kBar});
    // Crowns stand at x = -270, -90, 90 and 270, and track i is centred between crown i and crown
    // i + 1: the first at -270 + 180 * 0.5 = -180, 136 units wide.
    const float left = -270, step = 180;
    for (int i = 0; i < 3; ++i) {
        RectTransform* track = Rect("Track" + std::to_string(i), bar, {0.5f, 0.5f},
                                    {left + step * (i + 0.5f), 0}, {step - 44, 16});
        Image(track, "pill_small", kGrey, false);
        RectTransform* fillRect = Fill("Fill", track);
        auto* fill = Image(fillRect, "pill_small", kGold, false);
        // A filled image is cut off at the fill amount and not squeezed, so the rounded left end
        // keeps its shape. Zero shows nothing, and UIDaily raises the amount through mProgressBar.
        fill->SetType(engine::SpriteImage::Type::Filled);
        fill->SetFillMethod(engine::SpriteImage::FillMethod::Horizontal);
        fill->SetFillAmount(0);
        daily->mProgressBar[i] = fill;
    }
    const char* captions[4] = {"1", "10", "20", ""};
    for (int i = 0; i < 4; ++i) {
        const float x = left + step * i;
        // The gold crown made next lies over this grey one and is 4 units larger, so switching the
        // gold one on is enough to cover it.
        RectTransform* grey = Rect("CrownGray" + std::to_string(i), bar, {0.5f, 0.5f}, {x, 8}, {56, 56});
        Image(grey, "icon_star", kGrey, false);
        RectTransform* crown = Rect("Crown" + std::to_string(i), bar, {0.5f, 0.5f}, {x, 8}, {60, 60});
        Image(crown, "icon_star", kGold, false);
        crown->gameObject()->SetActive(false);
        daily->barCrownGray[i] = grey->gameObject();
        daily->barCrown[i] = crown->gameObject();
        // The first crown has no animation. The null keeps this list in step with barCrown, so
        // index i means the same crown in both, and whoever plays an entry has to test it.
        daily->getCrownAni.push_back(i == 0 ? nullptr : Pulse(crown->gameObject(), "crown", 0.5f, 1.4f));
        auto* caption = LabelAt(bar, engine::Caption::Verbatim(captions[i]), 20, kInkSoft, {0.5f, 0.5f}, {x, -34}, {80, 26});
        // The last goal is the length of the month, 28 to 31, so its caption is handed over to be
        // set per month.
        if (i == 3) daily->currentMonthTotalDays = caption;
    }
    auto clip = AnimationClip::Create("get_crown", 0.35f);
    // A plain pointer that does not keep the clip alive. Without the AddClip on the big crown
    // below, the clip would be freed when this function returns and the field would dangle.
    daily->uigetCrownClip = clip.get();
    // The clip lives with the animation that plays the big crown.
    RectTransform* big = Rect("BigCrown", screen, {0.5f, 0.5f}, {0, 120}, {260, 260});
    Image(big, "icon_star", kGold, false);
    daily->getBigCrownAni = Pulse(big->gameObject(), "big_crown", 0.7f, 1.25f);
    daily->getBigCrownAni->AddClip(clip, "get_crown");
    // Drawn in the middle of the screen, so it stays hidden until a win brings it up.
    big->gameObject()->SetActive(false);
}

// The weekday header and the grid of 43 cells, in a vertical group; the hint line under it moves
// with the number of rows.
void Calendar(RectTransform* screen, UIDaily* daily) {
    // Repeats the sum that places the progress bar and adds its height and a gap of 6: 110 + 330 +
    // 20 + 96 + 6 = 562. A change to one of the literal gaps in ProgressBar has to be made here
    // too.
    const float top = kTopBar + kCarousel + 20 + kBar + 6;
    // The card sprite's rounded box starts a little below the rectangle's top: the weekday header
    // sits below that edge, not across it.
    constexpr float padTop = 30;
    RectTransform* panel =
        Rect("Calendar", screen, {0.5f, 1}, {0, 0}, {7 * kCell.x + 24, padTop + 30 + 6 * kCell.y + 40});
    // The pivot moves to the top edge before the position is set, so the position means the top of
    // the card and the height can change without moving it.
    panel->SetPivot({0.5f, 1});
    panel->SetAnchoredPosition({0, -top});
    Image(panel, "panel_medium", kPaper, false);
    auto* group = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The 12 on either side match the 24 added to the card's width, which leaves exactly 7 * 96 =
    // 672 for the header and the grid.
    group->padding = {12, 12, padTop, 10};
    group->childAlignment = TextAnchor::UpperCenter;
    // As wide as the grid, with each label on the centre of its column: Sunday at 48, Saturday at
    // 96 * 6.5 = 624.
    RectTransform* header = Rect("Weekdays", panel, {0.5f, 1}, {0, 0}, {7 * kCell.x, 34});
    // Sunday first.
    for (int i = 0; i < 7; ++i)
        LabelAt(header, "daily.weekday." + std::to_string(i + 1), 22, kInkSoft, {0, 0.5f}, {kCell.x * (i + 0.5f), 0}, {kCell.x, 34});
    // Seven rows high, though a month fills at most six: 43 cells in seven columns put the last
    // one in a seventh row.
    RectTransform* grid = Rect("Days", panel, {0.5f, 1}, {0, 0}, {7 * kCell.x, 7 * kCell.y});
    auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = kCell;
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 7;
    daily->dayItemParent = grid;
    daily->vDateControl = group;
    // A child of the screen and not of the card, so the vertical group does not place it. Its
    // position here is provisional; the two tops computed below are meant for it.
    RectTransform* hint = Rect("UnderCalendar", screen, {0.5f, 1}, {0, 0}, {640, 40});
    LabelAt(hint, "daily.medalHint", 22, kInkSoft, {0.5f, 0.5f}, {0, 0}, {640, 40});
    daily->gPicture = hint;
    // Five rows leave more room between the header and the days; the hint follows the last row.
    daily->fiveRowSpacing = 18;
    daily->sixRowSpacing = 4;
    // Sums the calendar's top, the card padding, the header's 34, the row spacing, the rows and 36
    // to the hint's centre: 562 + 30 + 34 + 18 + 5 * 74 + 36 = 1050 below the top, and 1110 with
    // six rows. The 18 and the 4 repeat the spacings set above, so change them in pairs.
    daily->fiveRowPictureTop = -(top + padTop + 34 + 18 + 5 * kCell.y + 36);
    daily->sixRowPictureTop = -(top + padTop + 34 + 4 + 6 * kCell.y + 36);
}

UIDaily* BuildDaily(RectTransform* canvas, const ScreenContext& context,
                    const std::function<void(engine::RectTransform* screen, UIDaily* daily)>& tabBar) {
    RectTransform* screen = Fill("UIDaily", canvas);
    // Off until BuildDailyScreens switches it on. UIDaily makes its month on waking and by then
    // needs the context, the grid and the carousel.
    screen->gameObject()->SetActive(false);
    Image(Backdrop(screen), "", kBackdrop, true);
    auto* daily = screen->gameObject()->AddComponent<UIDaily>();
    daily->context = context;
    TopBar(screen, daily);
    Carousel(screen, daily);
    ProgressBar(screen, daily);
    Calendar(screen, daily);
    // Optional: an empty function leaves the screen without a tab bar. It runs last, so the bar is
    // drawn over the sections made before it.
    if (tabBar) tabBar(screen, daily);
    // The dot on the Daily tab of this screen's bar is the list screens' business.
    return daily;
}

UIDailyChallenge* BuildChallenge(RectTransform* canvas) {
    RectTransform* screen = Fill("UIDailyChallenge", canvas);
    // Stays off when this function returns, and BuildDailyScreens does not switch it on either.
    screen->gameObject()->SetActive(false);
    Image(Backdrop(screen), "", kBackdrop, true);
    auto* challenge = screen->gameObject()->AddComponent<UIDailyChallenge>();
    challenge->mMonthName = LabelAt(screen, "", 40, kInk, {0.5f, 1}, {0, -60}, {480, 60});
    challenge->mDateCompete = LabelAt(screen, "", 28, kInk, {0.5f, 1}, {0, -130}, {480, 40});
    // Starts with no width and its pivot on the left, so setting the width makes the bar grow to
    // the right from x = -255, towards the day label centred at 290.
    RectTransform* bar = Rect("Bar", screen, {0.5f, 1}, {-255, -190}, {0, 24});
    bar->SetPivot({0, 0.5f});
    Image(bar, "pill_small", kGold, false);
    challenge->barImage = bar;
    challenge->lastDayText = LabelAt(screen, "", 22, kInkSoft, {0.5f, 1}, {290, -190}, {60, 30});
    for (int i = 0; i < 3; ++i) {
        RectTransform* medal = Rect("Medal" + std::to_string(i), screen, {0.5f, 1}, {-80.0f + 80 * i, -250}, {56, 56});
        Image(medal, "badge", kGold, false);
        // Added from left to right, at x = -80, 0 and 80, so the list index is the medal's place
        // in the row.
        challenge->uiMedalBarIcon.push_back(medal->gameObject());
    }
    // Same cells and column count as the calendar of the daily screen, but fixed in place, with no
    // card or vertical group around it.
    RectTransform* grid = Rect("Days", screen, {0.5f, 0.5f}, {0, 40}, {7 * kCell.x, 7 * kCell.y});
    auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = kCell;
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 7;
    challenge->mDateListGrid = layout;
    challenge->parent = grid;
    challenge->IsComplete = LabelAt(screen, "", 30, kInk, {0.5f, 0}, {0, 300}, {400, 50});
    challenge->mDateText = LabelAt(screen, "", 26, kInkSoft, {0.5f, 0}, {0, 350}, {400, 40});
    challenge->coinNum = LabelAt(screen, engine::Caption::Verbatim("0"), 26, kInk, {1, 1}, {-80, -60}, {100, 40});
    challenge->imgCrown = Rect("Crown", screen, {0.5f, 0}, {-200, 300}, {60, 60})->gameObject();
    Image(static_cast<RectTransform*>(challenge->imgCrown->transform()), "icon_star", kGold, false);
    // The play, video and done buttons share one position and size, so the screen should have one
    // of them on at a time. Play is kept twice, as a button and as an object to switch.
    auto* play = PillButton("Play", screen, {0.5f, 0}, {0, 200}, "daily.challenge.play", kCoral, nullptr, "icon_play", {300, 96});
    challenge->uiPlayBtn = play;
    challenge->btnPlayGo = play->gameObject();
    challenge->btnVideoGo =
        PillButton("Video", screen, {0.5f, 0}, {0, 200}, "daily.challenge.unlock", kTeal, nullptr, "icon_video", {300, 96})->gameObject();
    challenge->btnDoneGo =
        PillButton("Done", screen, {0.5f, 0}, {0, 200}, "daily.challenge.solved", kInkSoft, nullptr, "icon_check", {300, 96})->gameObject();
    // The cells are made once and kept in grid order, so index i of dayList is row i / 7, column i
    // % 7; index 9 is the third cell of the second row. They get an empty callback, unlike cells
    // that report the chosen date.
    for (int i = 0; i < UIDaily::CALENDAR_CELLS; ++i)
        challenge->dayList.push_back(UIDailyItem::Create(grid, Callback<DailyDate>{}));
    return challenge;
}

}  // namespace

// Ties each template name to the function that builds it. It has to come before anything is
// created from these names, including the cells BuildChallenge makes.
void RegisterDailyTemplates() {
    engine::Templates::Register(UIDailyItem::TEMPLATE, &MakeDayCell);
    engine::Templates::Register(UIDailyImageItem::DAILY_TEMPLATE, &MakeDayThumbnail);
    engine::Templates::Register(UIScrollRectTemplateController::PAGE_TEMPLATE, &MakePage);
}

DailyScreens BuildDailyScreens(RectTransform* canvas, UIControl& control,
                               const std::function<void(engine::RectTransform* screen, UIDaily* daily)>& tabBar) {
    RegisterDailyTemplates();
    DailyScreens out;
    out.daily = BuildDaily(canvas, control.Context(), tabBar);
    out.challenge = BuildChallenge(canvas);
    // Both pointers are stored before the daily screen wakes, so code that runs on waking can
    // already reach the two screens through the control.
    control.uiDaily = out.daily;
    control.uiDailyChallenge = out.challenge;
    // The daily screen wakes (and makes its month) now; the controller's first frame closes it.
    out.daily->gameObject()->SetActive(true);
    return out;
}

}  // namespace polypuzzle

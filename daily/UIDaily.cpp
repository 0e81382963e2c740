/*
 * Runs the daily feed: a calendar of one month beside a strip of picture pages, one page per day
 * that has a picture. currentDate names the month on view, and a month change empties the item
 * lists, rebuilds the strip in a routine, then refreshes the progress, the cells and the
 * selection. Items are made from the first of the month up, so currentDate must be set before a
 * build starts. canClick and mIsCreating together hold back month changes while a build settles.
 * Pictures finished or changed elsewhere are queued by name and redrawn at the next BeforeShow.
 */
#include "daily/UIDaily.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "catalog/DataManager.h"
#include "catalog/DataStatistics.h"
#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "common/GameEvents.h"
#include "daily/DataDailyChallenge.h"
#include "daily/UIDailyImageItem.h"
#include "daily/UIDailyItem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"
#include "puzzle/UIGame.h"
#include "puzzle/PlaySession.h"
#include "screens/Navigator.h"
#include "screens/Popups.h"
#include "screens/UIScrollRectTemplateController.h"

namespace {
void Active(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void UIDaily::Awake() {
    UIDialog::Awake();
    DataDailyChallenge* record = DataDailyChallenge::Instance();
    // The loading scene adds the month; a screen made without it (a tool, a test) still has one.
    record->isNeedAddOneMonth();
    // today_ is the day the screen was built for. FollowToday compares it with the clock later to
    // notice that the date has changed.
    today_ = DailyDate::Today();
    currentDate = today_;
    totalday = record->DateSpan(today_) + 1;
    LoadPictures();
    if (mDailyImageScrollController)
        mDailyImageScrollController->pageReport = Callback<int>(this, &UIDaily::DragImageTurnToDaily);
    // The range is half-open and ends after today: with today the 10th it spans 10 day indices,
    // the last of them today's.
    StartRoutine(PreCreatePartItems(std::max(0, totalday - today_.day), totalday));
    AddListener(GameEvent::GAME_POLY_UPDATE, Callback<std::string>(this, &UIDaily::OnPolyImageUpdate));
    AddListener(GameEvent::GAME_FINISHED, Callback<>(this, &UIDaily::OnGameFinished));

    DataStatistics* stats = DataStatistics::Instance();
    // A figure left in the statistics is sent once here and then cleared, so the next start does
    // not send it again.
    if (!stats->GetRestPolyName().empty()) {
        UIGame::SendRestPolyToUmeng(stats->GetRestPolyName(), stats->GetRestPolyValue());
        stats->ClearRestPoly();
    }
    StartRoutine(SetCanClickAfter(CAN_CLICK_AFTER_CREATION));
    CreateDailyBoard();
    // False means that a day still has to be selected, despite the name. The next BeforeShow
    // selects one and sets it to true.
    isFirstEnterDaily = false;
    awoken_ = true;
    // A static function, so the navigator can ask about today's picture without needing this
    // screen object.
    if (context.navigator) context.navigator->dailyHasNews = &UIDaily::UpdateDailyState;
}

void UIDaily::OnEnable() {
    // Skips a switch-on that comes before Awake has finished, when the items and the question mask
    // are not set up yet.
    if (!awoken_) return;
    PlaceQuestionMask(static_cast<int>(mDailyImageItems.size()));
    // A wait that did not finish would leave canClick false and the month arrows dead, so it is
    // started again.
    if (!canClick) StartRoutine(SetCanClickAfter(CAN_CLICK_AFTER_MONTH_ITEMS));
}

engine::Routine UIDaily::SetCanClickAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    canClick = true;
}

void UIDaily::CreateDailyBoard() {
    if (!dayItemParent) return;
    for (int i = 0; i < CALENDAR_CELLS; ++i) {
        UIDailyItem* cell = UIDailyItem::Create(dayItemParent, Callback<DailyDate>(this, &UIDaily::DailyItemOnClick));
        // The cell gets its screen after creation, so nothing in its creation can count on
        // `screen` being set.
        cell->screen = this;
        dayList.push_back(cell);
    }
}

void UIDaily::LoadPictures() {
    DataManager* catalogue = DataManager::Instance();
    mAllDailyPics = catalogue->GetDailyPics();
    // Marks where the daily list proper ends within mAllDailyPics. The pictures appended below
    // come after it, and PicturesOf passes the boundary on, so the daily entries must stay in
    // front.
    mDailyListLength = mAllDailyPics.size();
    std::unordered_set<std::string> listed;
    for (const DataDailyPics& pic : mAllDailyPics) listed.insert(pic.pic_id);
    const auto add = [&](const DataPics& pic) {
        // Leaves out promos and names already listed. With 3 daily pictures and 4 library ones, of
        // which one is a promo and one is also daily, the pool ends at 5 while mDailyListLength
        // stays 3.
        if (pic.is_promo || !listed.insert(pic.pic_id).second) return;
        DataDailyPics day;
        // Copies the shared base part; the fields that belong to daily rows alone keep their
        // defaults.
        static_cast<DataPics&>(day) = pic;
        mAllDailyPics.push_back(std::move(day));
    };
    for (const DataPics& pic : catalogue->GetAllPics()) add(pic);
    for (const DataGameLevels& group : catalogue->GetGameLevels())
        for (const DataLevels& pic : catalogue->GetLevelsPics(group.target_pics)) add(pic);
    engine::Log::Info("mosalo: daily pics count=" + std::to_string(mDailyListLength) + ", with the other lists' " +
                      std::to_string(mAllDailyPics.size()));
}

// Returns pointers into mAllDailyPics, which go stale if that vector is refilled or grows. The
// callers index the result by day, so it has to hold one entry per date; a name not found in the
// pool becomes null and keeps its place.
std::vector<const DataDailyPics*> UIDaily::PicturesOf(const std::vector<DailyDate>& dates) {
    std::vector<std::string> pool;
    pool.reserve(mAllDailyPics.size());
    for (const DataDailyPics& pic : mAllDailyPics) pool.push_back(pic.pic_id);
    DataLevel* progress = DataLevel::Instance();
    const auto names = DataDailyChallenge::Instance()->PicturesOfDays(
        dates, pool, mDailyListLength, [progress](const std::string& name) { return progress->isFinishedLevel(name); });
    std::vector<const DataDailyPics*> out;
    out.reserve(names.size());
    for (const std::string& name : names) {
        // The pool was filled in the order of mAllDailyPics, so a position in one is the same
        // position in the other.
        auto it = std::find(pool.begin(), pool.end(), name);
        out.push_back(it == pool.end() ? nullptr : &mAllDailyPics[static_cast<size_t>(it - pool.begin())]);
    }
    return out;
}

// Index 0 is the first day of the feed, and a negative index gives null. Any other index counts on
// from there, across month and year ends.
const DataDailyPics* UIDaily::PictureOfDay(int index) {
    if (index < 0) return nullptr;
    const DailyDate date = DailyDate::FromDays(DataDailyChallenge::Instance()->GetStartDailyDate().ToDays() + index);
    return PicturesOf({date}).front();
}

// Builds the items for the half-open range startday to endday. Only its length matters for the
// dates: k = 0 is the 1st of currentDate's month, so startday must be that day's index.
// mIsCreating is left true, and the calling routine clears it a frame step later.
void UIDaily::MakeItems(int startday, int endday, bool unconditional) {
    mIsCreating = true;
    // With no pictures at all the range becomes empty, so no page is asked for and no item is
    // made.
    if (mAllDailyPics.empty()) endday = startday;
    startday = std::max(0, startday);
    endday = std::max(startday, endday);
    const int n = endday - startday;
    std::vector<engine::RectTransform*> pages;
    if (mDailyImageScrollController) {
        mDailyImageScrollController->SetMaxPageNum(n);
        pages = mDailyImageScrollController->GetPages();
    }
    std::vector<DailyDate> dates;
    for (int k = 0; k < n; ++k) dates.push_back({currentDate.year, currentDate.month, k + 1});
    const auto pictures = PicturesOf(dates);
    // Goes from the latest day to the earliest, so mDailyImageItems is ordered newest first.
    for (int index = endday - 1; index >= startday; --index) {
        const int k = index - startday;
        if (!pictures[static_cast<size_t>(k)]) continue;
        // Without a scroll controller, or with too few pages, the item hangs directly under this
        // screen.
        engine::Transform* page = k < static_cast<int>(pages.size()) ? pages[k] : transform();
        UIDailyImageItem* item =
            UIDailyImageItem::Create(page, k, *pictures[static_cast<size_t>(k)], k + 1,
                                     UIPaintImageItem::ClickCallback(this, &UIDaily::ItemClick));
        item->context = context;
        item->SetDailyDate(dates[static_cast<size_t>(k)]);
        item->StartUpdate(0);
        ++beginIndex;
        // Matters when one picture falls on two days. Days come in descending order, so with the
        // 9th and the 3rd sharing a picture, overwriting leaves the 3rd in the map and emplace
        // keeps the 9th.
        if (unconditional)
            imageMap[item->mDataLevelName()] = item;
        else
            imageMap.emplace(item->mDataLevelName(), item);
        mDailyImageItems.push_back(item);
    }
    StartRoutine(SetCanClickAfter(unconditional ? CAN_CLICK_AFTER_FIRST_ITEMS : CAN_CLICK_AFTER_MONTH_ITEMS));
}

engine::Routine UIDaily::PreCreatePartItems(int startday, int endday) {
    engine::Log::Info("mosalo: daily items " + std::to_string(startday) + " to " + std::to_string(endday));
    MakeItems(startday, endday, true);
    const int pages = static_cast<int>(mDailyImageItems.size());
    co_await engine::EndOfFrame{};
    mIsCreating = false;
    PlaceQuestionMask(pages);
}

engine::Routine UIDaily::CreatePartItems(int startday, int endday) {
    // The old pages are cleared first. The callers have already emptied the item lists and the
    // map, so no raw pointer to an old item is left in them.
    if (mDailyImageScrollController) mDailyImageScrollController->ClearPages();
    engine::Log::Info("mosalo: daily items " + std::to_string(startday) + " to " + std::to_string(endday));
    MakeItems(startday, endday, false);
    const int pages = static_cast<int>(mDailyImageItems.size());
    co_await engine::NextFrame{};
    mIsCreating = false;
    PlaceQuestionMask(pages);
}

// Compares month and day without the year, which is enough because the list holds a single month.
// A day without an item gives page 0.
int UIDaily::PageOf(const DailyDate& date) const {
    for (UIDailyImageItem* item : mDailyImageItems)
        if (item->dailyDate().month == date.month && item->dailyDate().day == date.day) return item->parentIndex;
    return 0;
}

// The mask stands for the days still to come. With 10 items in a 31-day month it sits just past
// the tenth page, at 10 page widths plus the offset; a month with an item for each day hides it.
void UIDaily::PlaceQuestionMask(int pages) {
    if (!questionMask) return;
    const bool show = pages < currentDate.DaysInMonth();
    questionMask->SetActive(show);
    if (!show) return;
    const float width = mDailyImageScrollController ? mDailyImageScrollController->PageWidth() : 0;
    auto* rt = static_cast<engine::RectTransform*>(questionMask->transform());
    rt->SetAnchoredPosition({pages * width + QUESTION_MASK_OFFSET, 0});
    // Last among its siblings, so it is drawn over the pages and stays behind them in order.
    rt->SetAsLastSibling();
}

void UIDaily::Update() {
    if (!mDailyImageScrollController || !mScroll || !mScroll->viewport()) return;
    // The page nearest the middle of the view is drawn largest.
    glm::vec3 corners[4];
    mScroll->viewport()->GetWorldCorners(corners);
    const float centre = (corners[0].x + corners[2].x) * 0.5f;
    // World units per unit of the viewport's own width, which makes the distances below
    // independent of screen scale. A viewport with no width yet falls back to 1, avoiding a
    // division by zero.
    const float unit = mScroll->viewport()->rect().width > 0
                           ? (corners[2].x - corners[0].x) / mScroll->viewport()->rect().width
                           : 1.0f;
    for (UIDailyImageItem* item : mDailyImageItems) {
        auto* page = static_cast<engine::RectTransform*>(item->parent);
        if (!page) continue;
        glm::vec3 c[4];
        page->GetWorldCorners(c);
        const float x = ((c[0].x + c[2].x) * 0.5f - centre) / unit;
        float s = 1;
        // Full size inside the centre band, then a linear fall: half of SCALE_FALLOFF away gives 1
        // - 0.15 = 0.85, unless SCALE_MIN is higher.
        if (std::fabs(x) >= SCALE_CENTRE_BAND) s = std::max(SCALE_MIN, 1 - 0.3f * std::fabs(x) / SCALE_FALLOFF);
        // The item is scaled and not its page, so the corners measured in the next frame are not
        // changed by this scaling.
        item->transform()->SetLocalScale({s, s, 1});
    }
}

// Handles a date change while the game stays open. If the month on view held the old today or
// holds the new one, the strip is rebuilt for the new day: from 31 July to 1 August, a player
// looking at July lands in August with one day. A player looking at May stays there and just the
// arrows are refreshed.
void UIDaily::FollowToday() {
    const DailyDate today = DailyDate::Today();
    if (today == today_) return;
    engine::Log::Info("mosalo: daily day changed from " + today_.ToString() + " to " + today.ToString());
    DataDailyChallenge* record = DataDailyChallenge::Instance();
    record->isNeedAddOneMonth();
    // Must be worked out before today_ is overwritten, since it asks about the old day.
    const bool showedToday = currentDate.SameMonth(today_);
    today_ = today;
    totalday = record->DateSpan(today) + 1;
    if (!showedToday && !currentDate.SameMonth(today)) {
        UpdateMonthButtons();
        return;
    }
    currentDate = today;
    mDailyImageItems.clear();
    imageWillUpdate.clear();
    imageMap.clear();
    StartRoutine(CreatePartItems(std::max(0, totalday - today.day), totalday));
    isFirstEnterDaily = false;  // the new day gets selected
    UpdateMonthButtons();
}

void UIDaily::BeforeShow() {
    // Comes first because it may change currentDate and rebuild imageMap, which the steps below
    // read.
    FollowToday();
    for (const std::string& name : imageWillUpdate) {
        auto it = imageMap.find(name);
        // Queued names with no item in this month are dropped; if their month is opened later, its
        // items are made anew.
        if (it != imageMap.end()) it->second->StartUpdate(0);
    }
    imageWillUpdate.clear();
    SetProgressBar();
    UpdateMonthTitleAndHint();
    Active(dailyTip, UpdateDailyState());
    if (auto* record = DataDailyChallenge::Instance()->GetOneDailyChallengeData(currentDate.year, currentDate.month))
        UpdateItemState(*record);
    // The selection matches cells by date, so it runs after UpdateItemState has given the cells
    // their dates.
    if (!isFirstEnterDaily) {
        SetDailySelectState();
        isFirstEnterDaily = true;
        UpdateMonthButtons();
    }
}

void UIDaily::UpdateMonthTitleAndHint() {
    // The year too: the feed reaches back over the turn of a year.
    if (currentMonthText) {
        currentMonthText->SetKey("daily.monthTitle", {{"month", engine::TextKey{"daily.month." + std::to_string(currentDate.month)}},
                                                      {"year", std::to_string(currentDate.year)}});
        // The dot of a waiting picture stands just after the title, whatever its length.
        if (auto* dot = dailyTip ? dynamic_cast<engine::RectTransform*>(dailyTip->transform()) : nullptr)
            dot->SetAnchoredPosition({currentMonthText->PreferredSize().x * 0.5f + 16, dot->anchoredPosition().y});
    }
    if (!clickPreMonthAni) return;
    bool allFinished = true;
    for (UIDailyImageItem* item : mDailyImageItems)
        if (item->dailyDate().SameMonth(currentDate) && !DataLevel::Instance()->isFinishedLevel(item->mDataLevelName()))
            allFinished = false;
    const DailyDate start = DataDailyChallenge::Instance()->GetStartDailyDate();
    // The hint plays when no unfinished picture is left among this month's items and there is an
    // earlier month to go to.
    if (allFinished && !currentDate.SameMonth(start))
        clickPreMonthAni->Play();
    else
        clickPreMonthAni->Stop();
}

void UIDaily::SetCrown(int index, bool coloured) {
    Active(barCrown[index], coloured);
    Active(barCrownGray[index], !coloured);
}

// Grants a crown once per month. SetProgressBar runs at each show and month change, so the saved
// flag decides: if set, the crown is just coloured; if not, the event is sent and the flag saved
// before the animation starts, so a later refresh does not report it again.
void UIDaily::AwardCrown(int crown, int flag, int goal) {
    DataDailyChallenge* record = DataDailyChallenge::Instance();
    if (record->GetProCrownState(currentDate.year, currentDate.month, flag)) {
        SetCrown(crown, true);
        return;
    }
    UmengEvent::Instance()->UmengOnEvent(UmengConst::DAILY_ACHIEVEMENT, std::to_string(currentDate.year) + "-" +
                                                                           std::to_string(currentDate.month) + ":" +
                                                                           std::to_string(goal));
    record->SetProCrownState(currentDate.year, currentDate.month, flag);
    // On an inactive screen the crown is coloured at once instead of being left to a routine.
    if (gameObject()->activeInHierarchy())
        StartRoutine(AnimateCrown(crown));
    else
        SetCrown(crown, true);
}

engine::Routine UIDaily::AnimateCrown(int index) {
    // The grey crown stays until the clip's length has passed, then the coloured one takes its
    // place. With no clip the swap is immediate.
    if (uigetCrownClip && uigetCrownClip->length() > 0) co_await engine::WaitSeconds{uigetCrownClip->length()};
    Active(barCrownGray[index], false);
    Active(barCrown[index], true);
    if (index < static_cast<int>(getCrownAni.size()) && getCrownAni[index]) getCrownAni[index]->Play();
}

// Three bar segments cover wins 0 to 10, 10 to 20 and 20 to the month's length; crowns 0 to 3
// stand for 1, 10, 20 and all days. In a 31-day month, 13 wins fill the segments 1, 0.3 and 0 and
// give crowns 0 and 1, while 25 wins fill the last to 5/11.
void UIDaily::SetProgressBar() {
    const int days = currentDate.DaysInMonth();
    const int won = DataDailyChallenge::Instance()->GetWinTimesByOneMonth(currentDate.year, currentDate.month);
    auto fill = [this](int segment, float amount) {
        if (mProgressBar[segment]) mProgressBar[segment]->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
    };
    if (currentMonthTotalDays) currentMonthTotalDays->SetText(std::to_string(days));
    SetCrown(0, won >= 1);
    if (won < 10) {
        for (int i = 1; i < 4; ++i) SetCrown(i, false);
        fill(0, won / 10.0f);
        fill(1, 0);
        fill(2, 0);
        return;
    }
    fill(0, 1);
    fill(1, (won - 10) / 10.0f);
    AwardCrown(1, 0, 10);
    if (won < 20) {
        SetCrown(2, false);
        SetCrown(3, false);
        fill(2, 0);
        return;
    }
    fill(1, 1);
    // The divisor is the days beyond 20; the test keeps it above zero.
    fill(2, days > 20 ? static_cast<float>(won - 20) / static_cast<float>(days - 20) : 1.0f);
    AwardCrown(2, 1, 20);
    if (won != days) {
        SetCrown(3, false);
        return;
    }
    AwardCrown(3, 2, 30);  // 30 whatever the month's length
}

// Lays the month over the calendar cells. The weekday of the 1st is the number of blank cells in
// front: with f = 3 and 30 days, cell 3 shows day 1, cell 32 shows day 30 and the cells after it
// are blank.
void UIDaily::UpdateItemState(const DataDailyChallengeSave& record) {
    const DailyDate first{record.year, record.month, 1};
    const int f = first.Weekday();
    const int n = static_cast<int>(record.dayRecords.size());
    const bool six = NeedsSixRows(f, n);
    if (vDateControl) vDateControl->spacing = six ? sixRowSpacing : fiveRowSpacing;
    if (gPicture) gPicture->SetAnchoredPosition({gPicture->anchoredPosition().x, six ? sixRowPictureTop : fiveRowPictureTop});
    const DailyDate today = DailyDate::Today();
    int d = 1;
    for (int cell = 0; cell < static_cast<int>(dayList.size()); ++cell) {
        UIDailyItem* item = dayList[cell];
        if (cell < f || d > n) {
            item->UpdateState(false, DailyDate::Epoch(), -1, true, false);
            continue;
        }
        // Any record above 1 is shown as 1, while lower values pass through unchanged.
        const int state = std::min(record.dayRecords[d - 1], 1);
        // Locks days after today, and just in today's own month.
        const bool locked = first.SameMonth(today) && today.day < d;
        item->UpdateState(true, {record.year, record.month, d}, state, locked, false);
        ++d;
    }
}

// Picks today when its month is on view, otherwise the last day of the month shown, so paging back
// to a 30-day June selects the 30th.
void UIDaily::SetDailySelectState() {
    DailyDate date = DailyDate::Today();
    if (!currentDate.SameMonth(date)) {
        auto* record = DataDailyChallenge::Instance()->GetOneDailyChallengeData(currentDate.year, currentDate.month);
        date = {currentDate.year, currentDate.month,
                record ? static_cast<int>(record->dayRecords.size()) : currentDate.DaysInMonth()};
    }
    DailyItemOnClick(date);
    engine::Log::Info("mosalo: daily selected " + date.ToString());
    for (UIDailyItem* cell : dayList) cell->ShowSelected(false);
    for (UIDailyItem* cell : dayList)
        if (!cell->IsEmpty() && cell->date == date) cell->ShowSelected(true);
}

// The way from calendar to strip: marks the cell and the item of the date, then scrolls to its
// page. A date without an item marks none and scrolls to page 0.
void UIDaily::DailyItemOnClick(DailyDate date) {
    for (UIDailyItem* cell : dayList) cell->ShowSelected(false);
    for (UIDailyItem* cell : dayList)
        if (!cell->IsEmpty() && cell->date == date) cell->ShowSelected(true);
    for (UIDailyImageItem* item : mDailyImageItems) item->ShowSelected(item->dailyDate() == date);
    if (mDailyImageScrollController) mDailyImageScrollController->LocateTargetHorizontalItem(PageOf(date), 0, true, false);
}

// The way from strip to calendar, called when the scroll controller reports a page. It moves no
// page itself, so the two directions do not set each other off. A page without an item clears both
// selections.
void UIDaily::DragImageTurnToDaily(int pageIndex) {
    const UIDailyImageItem* found = nullptr;
    for (UIDailyImageItem* item : mDailyImageItems)
        if (item->parentIndex == pageIndex) found = item;
    for (UIDailyItem* cell : dayList) cell->ShowSelected(false);
    for (UIDailyImageItem* item : mDailyImageItems) item->ShowSelected(item == found);
    if (!found) return;
    for (UIDailyItem* cell : dayList)
        if (!cell->IsEmpty() && cell->date == found->dailyDate()) cell->ShowSelected(true);
}

void UIDaily::ShowMonth(int startday, int endday) {
    engine::Log::Info("mosalo: daily month startday=" + std::to_string(startday) + " endday=" + std::to_string(endday));
    // These lists hold raw pointers to items on the old pages, so they are emptied before the
    // routine clears those pages.
    mDailyImageItems.clear();
    imageWillUpdate.clear();
    imageMap.clear();
    StartRoutine(CreatePartItems(startday, endday));
    SetProgressBar();
    if (auto* record = DataDailyChallenge::Instance()->GetOneDailyChallengeData(currentDate.year, currentDate.month))
        UpdateItemState(*record);
    // Looks through the new items and the cell dates, so it has to follow both the build and
    // UpdateItemState.
    SetDailySelectState();
    UpdateMonthButtons();
    UpdateMonthTitleAndHint();
}

// Each arrow is a pair of objects, one active and one greyed, of which one shows. MonthIndex
// compares across the turn of a year, where the month number alone would mislead.
void UIDaily::UpdateMonthButtons() {
    const DailyDate start = DataDailyChallenge::Instance()->GetStartDailyDate();
    const bool pre = currentDate.MonthIndex() > start.MonthIndex();
    const bool next = currentDate.MonthIndex() < today_.MonthIndex();
    Active(preMonthClick, pre);
    Active(preMonthUnClick, !pre);
    Active(nextMonthClick, next);
    Active(nextMonthUnClick, !next);
}

void UIDaily::PreMonthClick() {
    if (!canClick || mIsCreating) return;
    DataDailyChallenge* record = DataDailyChallenge::Instance();
    const DailyDate start = record->GetStartDailyDate();
    if (currentDate.MonthIndex() <= start.MonthIndex()) return;
    UmengEvent::Instance()->UmengOnEvent(UmengConst::DAILY_PRE_NEXT, "pre");
    // Blocks further paging until the wait started by MakeItems is over.
    canClick = false;
    const int startday = record->DateSpan(currentDate.FirstOfMonth().AddMonths(-1));
    // The first day of the month being left is the exclusive end, so going from July to June spans
    // June's 30 days. Both ends are computed before currentDate moves.
    const int endday = record->DateSpan(currentDate.FirstOfMonth());
    currentDate = currentDate.AddMonths(-1);
    ShowMonth(startday, endday);
}

void UIDaily::NextMonthClick() {
    if (!canClick || mIsCreating) return;
    if (currentDate.MonthIndex() >= today_.MonthIndex()) return;
    UmengEvent::Instance()->UmengOnEvent(UmengConst::DAILY_PRE_NEXT, "next");
    canClick = false;
    DataDailyChallenge* record = DataDailyChallenge::Instance();
    currentDate = currentDate.AddMonths(1);
    const int startday = record->DateSpan(currentDate.FirstOfMonth());
    // Today's month stops after today, so on the 10th it has 10 days; an earlier month runs up to
    // the 1st of the next.
    const int endday = currentDate.SameMonth(today_) ? record->DateSpan(today_) + 1
                                                      : record->DateSpan(currentDate.FirstOfMonth().AddMonths(1));
    ShowMonth(startday, endday);
}

void UIDaily::ShowLibrary() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::library, this);
}

void UIDaily::ShowMyWorks() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::myWorks, this);
}

void UIDaily::ShowMenu() {
    if (context.navigator) context.navigator->ShowTab(ScreenTab::levels, this);
}

void UIDaily::ShowOption() {
    if (context.popups) context.popups->ShowOption();
}

void UIDaily::ItemClick(UIPaintImageItem* item) {
    // The daily game type sent here is what OnGameFinished later checks before it counts a win.
    if (context.navigator && item) context.navigator->Open(item->Request(Define::GameType::daily), item, this);
}

// Looks within the month on view, from the newest day back. The test handed to NextUnfinished is
// true for pictures that are locked or already finished.
std::string UIDaily::NextUnfinishedAfter(const std::string& fileName) const {
    std::vector<const UIDailyImageItem*> days(mDailyImageItems.begin(), mDailyImageItems.end());
    std::stable_sort(days.begin(), days.end(),
                     [](const UIDailyImageItem* a, const UIDailyImageItem* b) { return a->dailyDate() > b->dailyDate(); });
    std::vector<std::string> order;
    std::map<std::string, bool> free;
    for (const UIDailyImageItem* item : days) {
        order.push_back(item->mDataLevelName());
        free[item->mDataLevelName()] = !item->IsLocked();
    }
    return NextUnfinished(order, fileName, [&free](const std::string& n) {
        return !free[n] || DataLevel::Instance()->isFinishedLevel(n);
    });
}

// False while a build is running, when the picture is not in the month on view, or when it is
// locked; otherwise the item's own tap decides.
bool UIDaily::OpenFromList(const std::string& fileName) {
    if (mIsCreating) return false;
    auto it = imageMap.find(fileName);
    if (it == imageMap.end() || !it->second || it->second->IsLocked()) return false;
    return it->second->TapForNext();
}

// Just queues the name. The thumbnail is refreshed by the next BeforeShow.
void UIDaily::OnPolyImageUpdate(std::string fileName) { imageWillUpdate.push_back(std::move(fileName)); }

void UIDaily::OnGameFinished() {
    // Only a picture opened from the daily feed wins its day.
    if (!context.session || context.session->mGameType != Define::GameType::daily) return;
    DataDailyChallenge* record = DataDailyChallenge::Instance();
    // The win goes to the day recorded as selected, which need not be today. The selection is then
    // reset to Epoch, so it no longer names that day.
    record->SetDailyWin(record->selectedDate());
    record->SetSelectedDate(DailyDate::Epoch());
}

// True while today's picture is neither won nor started; it drives the dot by the title and the
// navigator's news check.
bool UIDaily::UpdateDailyState() {
    const DailyDate today = DailyDate::Today();
    DataDailyChallenge* record = DataDailyChallenge::Instance();
    return record->GetStateByDateTime(today.year, today.month, today.day) == 0 &&
           !record->GetStateIsPlay(today.year, today.month, today.day);
}

std::string UIDaily::GetMonthName(int month) { return DataDailyChallenge::GetMonthName(month); }

void UIDaily::UmengClickDailyTimes() { UmengEvent::Instance()->UmengOnEvent(UmengConst::DAILY_CLICK); }

/*
 * Builds a carousel thumbnail from a template and ties it to one calendar day. Create makes it as
 * a video picture with its number; SetDailyDate has to follow, since until then the date is the
 * Epoch default and the today or past look is not chosen. A tap writes that date to
 * DataDailyChallenge, and an unlock is stored there too, where SetDailyDate looks it up.
 */
#include "daily/UIDailyImageItem.h"

#include "catalog/DataDailyPics.h"
#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "daily/DataDailyChallenge.h"
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "puzzle/DataLevel.h"

UIDailyImageItem* UIDailyImageItem::Create(engine::Transform* parentTransform, int index, const DataDailyPics& pic,
                                           int dailyDay, ClickCallback click) {
    UIDailyImageItem* item =
        DailyCreate(parentTransform, index, pic.pic_id, Define::LevelType::video, pic.timestamp, std::move(click));
    if (!item) return nullptr;
    item->isPromo = pic.is_promo;
    item->visibleDay = pic.visible_day;
    const std::string number = std::to_string(dailyDay);
    // Both labels get the number because which of them is seen is settled only in SetDailyDate.
    for (engine::Text* t : {item->showDailyText, item->showDailyTextToday})
        if (t) t->SetText(number);
    return item;
}

UIDailyImageItem* UIDailyImageItem::DailyCreate(engine::Transform* parentTransform, int index,
                                                const std::string& levelName, Define::LevelType levelType,
                                                int32_t timeStamp, ClickCallback click) {
    auto* item = dynamic_cast<UIDailyImageItem*>(
        CreateFromTemplate(DAILY_TEMPLATE, parentTransform, levelName, levelType, timeStamp, std::move(click)));
    // The cast gives null both when no item was made and when the template carries another type;
    // either ends in this exception, so a returned pointer is never null.
    if (!item) throw std::logic_error(std::string(DAILY_TEMPLATE) + " holds no daily thumbnail");
    item->parent = parentTransform;
    item->parentIndex = index;
    return item;
}

void UIDailyImageItem::SetDailyDate(const DailyDate& date) {
    dailyDate_ = date;
    const bool today = date == DailyDate::Today();
    // The type only moves to normal here and is not set back for another date, so reusing a
    // thumbnail for a locked day needs its type reset first.
    if (today || DataDailyChallenge::Instance()->GetStateByisUnLockDaily(date.year, date.month, date.day))
        SetDataLevelType(Define::LevelType::normal);
    if (gDailyBGToday) gDailyBGToday->SetActive(today);
    // The tag goes with its number: today's coral one would hide a past day's number.
    for (auto [tag, text, shown] : {std::tuple{mTodayTag, showDailyTextToday, today}, std::tuple{mDayTag, showDailyText, !today}}) {
        if (tag) tag->SetActive(shown);
        if (text) text->gameObject()->SetActive(shown);
    }
    UpdateTag();
}

void UIDailyImageItem::ShowSelected(bool selected) {
    if (mSelectFrame) mSelectFrame->SetActive(selected && !(dailyDate_ == DailyDate::Today()));
}

// isPlayed can only turn true here, so a picture once played stays so even if My Works no longer
// lists it.
void UIDailyImageItem::UpdateTag() {
    // No new-picture tag on the daily feed.
    isPlayed = isPlayed || DataLevel::Instance()->InMyWorks(mDataLevelName());
    if (mVideo) mVideo->SetActive(IsLocked());
    if (mDone) mDone->SetActive(DataLevel::Instance()->isFinishedLevel(mDataLevelName()));
    ShowPercent();
}

void UIDailyImageItem::ClickRecord() {
    engine::Log::Info("mosalo: daily thumbnail " + dailyDate_.ToString());
    UmengEvent* umeng = UmengEvent::Instance();
    umeng->UmengOnEvent(UmengConst::DAILY_IMAGE_ID, mDataLevelName());
    umeng->UmengOnEvent(UmengConst::DAILY_IMAGE_IS_TODAY, dailyDate_.SameMonth(DailyDate::Today()) ? "true" : "false");
    DataDailyChallenge* record = DataDailyChallenge::Instance();
    record->SetDailyIsPlay(dailyDate_);
    record->SetSelectedDate(dailyDate_);
    // Read at the tap, before this play can finish the picture: true while it is still unfinished,
    // false when a finished one is reopened.
    isNeedShowDailyFinishCrown = !DataLevel::Instance()->isFinishedLevel(mDataLevelName());
}

// Stored by date, so a thumbnail made later for the same day becomes normal in SetDailyDate.
void UIDailyImageItem::OnUnlocked() { DataDailyChallenge::Instance()->SetisUnLockDaily(dailyDate_, true); }

/*
 * Draws one level-map thumbnail as either a picture or a bare number, and decides what a tap does
 * in each state. SetLevelNumIsShow sets that state in numberOnly_, which UpdateTag and OnClick
 * then obey, so it must run before them. UpdateNumberImage supplies the digits and the number from
 * which the locked-level message is made. PlayOverturn only plays the clip; changing the state
 * afterwards is the map's job.
 */
#include "screens/UILevelImageItem.h"

#include <cstdlib>

#include "catalog/DataPics.h"
#include "catalog/UmengConst.h"
#include "catalog/UmengEvent.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/io/Strings.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/DataLevel.h"
#include "screens/Popups.h"

void UILevelImageItem::Awake() {
    UIPaintImageItem::Awake();
    uiSprite = UISprites::All();
}

UILevelImageItem* UILevelImageItem::Create(engine::Transform* parent, const DataPics& pic, bool isLevel,
                                           ClickCallback clickCallback) {
    UILevelImageItem* item = Create(parent, pic.pic_id, static_cast<Define::LevelType>(pic.type), pic.timestamp,
                                    isLevel, std::move(clickCallback));
    item->isPromo = pic.is_promo;
    item->visibleDay = pic.visible_day;
    return item;
}

UILevelImageItem* UILevelImageItem::Create(engine::Transform* parent, const std::string& levelName,
                                           Define::LevelType levelType, int32_t timeStamp, bool isLevel,
                                           ClickCallback clickCallback) {
    // The cast is unchecked: LEVEL_TEMPLATE must yield a UILevelImageItem, or using the result is
    // undefined.
    auto* item = static_cast<UILevelImageItem*>(
        CreateFromTemplate(LEVEL_TEMPLATE, parent, levelName, levelType, timeStamp, std::move(clickCallback)));
    if (item->levelNum01) item->levelNum01->gameObject()->SetActive(isLevel);
    if (item->levelNum02) item->levelNum02->gameObject()->SetActive(isLevel);
    item->levelIsShow = false;
    return item;
}

void UILevelImageItem::SetLevelNumIsShow(bool isShow, bool isShowVideo) {
    numberOnly_ = isShow;
    if (levelNum01) levelNum01->gameObject()->SetActive(isShow);
    if (levelNum02) levelNum02->gameObject()->SetActive(isShow);
    if (mImage) mImage->SetEnabled(!isShow);
    if (mVideo) mVideo->SetActive(isShowVideo);
    if (mLock) mLock->SetActive(isShow);
    // The number stands for the picture until it is revealed: no placeholder, no tags over it.
    if (isShow) {
        if (mLoading) mLoading->SetActive(false);
        if (mDone) mDone->SetActive(false);
    }
}

void UILevelImageItem::ShowDigit(engine::SpriteImage* image, const UISprites::List& sprites, int digit) {
    if (!image) return;
    image->SetSprite(UISprites::FirstContaining(sprites, "bg_number_" + std::to_string(digit)));
}

// Level 7 hides the tens image and shows 7; level 23 shows 2, from (23 / 10) % 10, and 3. The tens
// image is only ever hidden here: SetLevelNumIsShow is what turns it on.
void UILevelImageItem::UpdateNumberImage(int index) {
    levelNumber_ = index;
    const int n = std::abs(index);
    if (n > 9) {
        // The tens digit is the number's own (a fixed "1" would read 11 for 21).
        ShowDigit(levelNum01, uiSprite, (n / 10) % 10);
    } else if (levelNum01) {
        levelNum01->gameObject()->SetActive(false);
    }
    ShowDigit(levelNum02, uiSprite, n % 10);
}

float UILevelImageItem::PlayOverturn() {
    // A missing animation or clip gives 0, and the map then reveals the picture without waiting
    // for a flip.
    if (!levelImageOverturnAni) return 0;
    engine::AnimationState* state = levelImageOverturnAni->GetState(OVERTURN_CLIP);
    if (!state) return 0;
    levelImageOverturnAni->Play(OVERTURN_CLIP);
    return state->length();
}

void UILevelImageItem::UpdateTag() {
    // Once played stays played: the flag is not cleared here, so a later update does not bring the
    // video tag back.
    isPlayed = isPlayed || DataLevel::Instance()->InMyWorks(mDataLevelName());
    if (mNew) mNew->SetActive(false);  // the map has no "new" tag
    if (mVideo && !numberOnly_) {
        if (isPlayed)
            mVideo->SetActive(false);
        else if (mDataLevelType() == Define::LevelType::video)
            mVideo->SetActive(true);
        else if (mDataLevelType() == Define::LevelType::normal)
            mVideo->SetActive(false);
        // any other code keeps the tag as it is
    }
    if (mDone && !numberOnly_) mDone->SetActive(DataLevel::Instance()->isFinishedLevel(mDataLevelName()));
}

void UILevelImageItem::OnClick() {
    // Tapping number 5 names level 4 as the one to finish. Number 1, or 0 before a number is set,
    // has no level before it and gives no message.
    if (numberOnly_) {
        // The map reveals a level when the one before it is finished.
        if (levelNumber_ > 1 && context.popups)
            context.popups->ShowTipLocked(engine::Strings::Get("levels.locked.level", {{"number", levelNumber_ - 1}}));
        return;
    }
    UmengEvent::Instance()->UmengOnEvent(UmengConst::PICTURE_CLICK, mDataLevelName());
    // A video picture that UpdateTag found in the player's works has isPlayed set and opens
    // without another video.
    if (Define::NeedsVideo(mDataLevelType()) && !isPlayed)
        WatchVideo();
    else
        GoToPlay();
}

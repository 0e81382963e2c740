/*
 * Draws one calendar cell by switching its prepared child objects on and off, and plays the
 * one-time medal reveal of a won day. UpdateState stores the day and picks the look; a won day
 * goes on to ShowMedal, which asks the shared daily record whether the reveal has already run. If
 * it has not, the animations start and MedalRoutine later writes the shown mark and puts the big
 * crown away. ShowSelected reads the state left by UpdateState, so the cell must be updated before
 * it is selected.
 */
#include "daily/UIDailyItem.h"

#include <algorithm>

#include "daily/DataDailyChallenge.h"
#include "daily/UIDaily.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
void Active(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Active(engine::Text* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
void Scale(engine::GameObject* go, float s) {
    if (go) go->transform()->SetLocalScale({s, s, 1});
}
}  // namespace

void UIDailyItem::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

UIDailyItem* UIDailyItem::Create(engine::Transform* parentTransform, Callback<DailyDate> handler) {
    engine::GameObject* go = engine::Templates::Instantiate(TEMPLATE, nullptr);
    go->transform()->SetParent(parentTransform, false);
    go->transform()->SetLocalScale({1, 1, 1});
    auto* item = go->GetComponent<UIDailyItem>();
    item->parent = parentTransform;
    item->callback = std::move(handler);
    Active(item->mDay, false);
    return item;
}

void UIDailyItem::UpdateState(bool isShow, const DailyDate& d, int s, bool isLock, bool /*istoday*/) {
    // Stored before the hidden-cell exit, because IsEmpty reads the state and OnClick passes on
    // the date.
    date = d;
    state = s;
    Active(mDay, isShow);
    if (!isShow) return;
    const std::string number = std::to_string(d.day);
    for (engine::Text* t : {mText, todayText, mLockText})
        if (t) t->SetText(number);
    if (isLock) {
        Active(mLock, true);
        Active(mOpen, false);
    } else {
        Active(mLock, false);
        Active(mOpen, true);
        Active(todayText, false);
        Active(mText, true);
    }
    // Values above 1 count as won: a 3 becomes 1, the value ShowSelected compares with.
    if (state > 1) state = 1;
    if (state == 1) {
        Active(todayText, false);
        Active(mText, false);
        Scale(medals, 1);
        ShowMedal();
    } else {
        Scale(medals, 0);
        // The open branch has just hidden todayText, so a cell that is still selected gets it back
        // here.
        if (mSelect && mSelect->activeSelf()) {
            Active(todayText, true);
            Active(mText, false);
        }
    }
}

void UIDailyItem::ShowMedal() {
    DataDailyChallenge* record = DataDailyChallenge::Instance();
    if (record->GetStateByDateTime(date.year, date.month, date.day) == 1 &&
        !record->GetStateByShowCrown(date.year, date.month, date.day)) {
        Active(todayText, true);
        // Undoes the scale of 1 set by UpdateState before the clip applies its first pose.
        Scale(medals, 0);
        if (screen && screen->getBigCrownAni) {
            screen->getBigCrownAni->gameObject()->SetActive(true);
            screen->getBigCrownAni->Play();
        }
        float length = 0;
        if (mGetMedalAnim) {
            mGetMedalAnim->Play();
            if (mGetMedalAnim->clip()) length = mGetMedalAnim->clip()->length();
        }
        // With a 1 s clip the mark is written after 0.7 s and the big crown is hidden 0.4 s later;
        // a 0.2 s clip gives 0 and skips the first wait. An inactive cell starts no routine and is
        // marked at once, so the reveal does not come back.
        if (gameObject()->activeInHierarchy())
            StartRoutine(MedalRoutine(std::max(0.0f, length - MEDAL_MARK_BEFORE_END)));
        else
            record->SetHaveShowCrown(date, true);
    } else {
        Active(mText, false);
    }
}

engine::Routine UIDailyItem::MedalRoutine(float markAfter) {
    if (markAfter > 0) co_await engine::WaitSeconds{markAfter};
    DataDailyChallenge::Instance()->SetHaveShowCrown(date, true);
    Active(todayText, false);
    co_await engine::WaitSeconds{BIG_CROWN_AFTER};
    if (screen && screen->getBigCrownAni) screen->getBigCrownAni->gameObject()->SetActive(false);
}

void UIDailyItem::ShowSelected(bool show) {
    if (state != 1) {
        Active(todayText, show);
        Active(mText, !show);
    }
    Active(mToday, show);
    Active(mSelect, show);
}

void UIDailyItem::OnClick() {
    if (callback) callback(date);
}

#pragma once
// One cell of the daily calendar: empty (state -1), open, locked (a future day of the current
// month) or won with its medal. The medal animation plays once per day; the record remembers it.
#include "common/Messenger.h"
#include "daily/DailyDate.h"
#include "engine/core/Component.h"

namespace engine {
class Animation;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class UIDaily;

class UIDailyItem : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/UIDailyItem";
    // The medal is marked shown this long before the medal clip ends; the big crown goes 0.4 s later.
    static constexpr float MEDAL_MARK_BEFORE_END = 0.3f;
    static constexpr float BIG_CROWN_AFTER = 0.4f;

    engine::Animation* mGetMedalAnim = nullptr;
    engine::Transform* parent = nullptr;
    engine::Text* mText = nullptr;
    engine::Text* todayText = nullptr;
    engine::Text* mLockText = nullptr;
    engine::GameObject* mDay = nullptr;
    engine::GameObject* mOpen = nullptr;
    engine::GameObject* mLock = nullptr;
    engine::GameObject* mToday = nullptr;
    engine::GameObject* mSelect = nullptr;
    engine::GameObject* medals = nullptr;
    DailyDate date = DailyDate::Epoch();
    int state = -1;
    Callback<DailyDate> callback;
    // The screen whose large crown plays with the medal (null: the medal plays alone).
    UIDaily* screen = nullptr;

    static UIDailyItem* Create(engine::Transform* parent, Callback<DailyDate> handler);
    void UpdateState(bool isShow, const DailyDate& date, int state, bool isLock, bool istoday);
    void ShowSelected(bool show);
    void ShowMedal();
    void OnClick();
    void OnItemClick() { OnClick(); }

    bool IsEmpty() const { return state == -1; }

protected:
    void Awake() override;

private:
    engine::Routine MedalRoutine(float markAfter);
};

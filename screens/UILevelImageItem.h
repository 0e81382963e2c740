#pragma once
// A thumbnail of the level map: the library thumbnail with the level number. A picture not yet
// reached shows only its number (two digit images) and a lock, and a tap on it says which level
// to finish first instead of opening it; the next one to play shows
// its grey picture; finished ones their painted snapshot. The reveal of the next picture is a flip.
#include <memory>
#include <string>

#include "screens/UIPaintImageItem.h"
#include "screens/UISprites.h"

namespace engine {
class Animation;
class SpriteImage;
}  // namespace engine
struct DataPics;

class UILevelImageItem : public UIPaintImageItem {
public:
    static constexpr const char* LEVEL_TEMPLATE = "Prefabs/UILevelImageItem";
    static constexpr const char* OVERTURN_CLIP = "level_overturn";

    engine::SpriteImage* levelNum01 = nullptr;  // tens digit
    engine::SpriteImage* levelNum02 = nullptr;  // ones digit
    engine::Animation* levelImageOverturnAni = nullptr;
    engine::GameObject* mLock = nullptr;  // on while only the number shows
    bool levelIsShow = false;  // revealed on this map
    UISprites::List uiSprite;

    static UILevelImageItem* Create(engine::Transform* parent, const DataPics& pic, bool isLevel,
                                    ClickCallback clickCallback);
    static UILevelImageItem* Create(engine::Transform* parent, const std::string& levelName,
                                    Define::LevelType levelType, int32_t timeStamp, bool isLevel,
                                    ClickCallback clickCallback);

    // Digits shown (and the picture hidden) when `isShow`; the video tag when `isShowVideo`.
    void SetLevelNumIsShow(bool isShow, bool isShowVideo);
    void UpdateNumberImage(int index);
    void SetLevelIsShow(bool isShow) { levelIsShow = isShow; }
    // Plays the flip; its length in seconds (0 without the clip).
    float PlayOverturn();
    bool numberOnly() const { return numberOnly_; }

    void UpdateTag() override;
    // A thumbnail that shows only its number is not reached yet: it does not open, and says that
    // the level before it opens it.
    void OnClick() override;
    int levelNumber() const { return levelNumber_; }

protected:
    void Awake() override;

private:
    static void ShowDigit(engine::SpriteImage* image, const UISprites::List& sprites, int digit);
    bool numberOnly_ = false;
    int levelNumber_ = 0;
};

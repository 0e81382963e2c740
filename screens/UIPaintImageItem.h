#pragma once
// A picture thumbnail of the library, My Works and the topic library. It shows a placeholder
// until its texture is found (the texture pool first, then the data folder, then the shipped
// resources), the grey picture while unplayed and the painted snapshot once played, with tags for
// new today, needs a video and finished. A tap opens the picture, after a rewarded video when it
// is still locked.
//
// The daily and level-map thumbnails are this thumbnail with another template (CreateFromTemplate),
// their own tag rule (UpdateTag) and their own tap (OnClick, or only what a tap records,
// ClickRecord, and what an unlock records, OnUnlocked). A tap on an unlocked picture hands the
// thumbnail to its list, which asks the navigator to open it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/Define.h"
#include "common/Messenger.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "puzzle/PlayRequest.h"
#include "screens/ScreenContext.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
class Texture;
class Transform;
}  // namespace engine
struct DataPics;

class UIPaintImageItem : public engine::Component {
public:
    // A tap that opens the picture goes to the list with the thumbnail tapped.
    using ClickCallback = Callback<UIPaintImageItem*>;
    static constexpr const char* TEMPLATE = "Prefabs/UIPaintImageItem";
    static constexpr float FADE_SECONDS = 0.2f;

    engine::GameObject* mLoading = nullptr;  // placeholder until the texture is set
    engine::RawImage* mImage = nullptr;
    engine::GameObject* mNew = nullptr;
    engine::GameObject* mVideo = nullptr;
    engine::GameObject* mDone = nullptr;
    engine::Text* mPercent = nullptr;  // "37%" on its tag (the text's parent) for a picture begun
    std::shared_ptr<engine::Texture> mLevelPaintedTexture;
    bool mUpdating = false;
    int32_t mUpdateTimeStamp = 0;  // Unix seconds of the last texture set
    int32_t mTimeStamp = 0;        // catalogue time stamp (0 when made from a bare name)
    ClickCallback mClickCallback;
    // Handed in by the list that makes the thumbnail: the session (is a game open, did this
    // picture change), the pop-ups of an unlock, the developer switch.
    ScreenContext context;
    engine::RoutineHandle mAutoUpdateRoutine;
    bool isPlayed = false;
    bool isPromo = false;
    int visibleDay = 0;

    const std::string& mDataLevelName() const { return dataLevelName_; }
    void SetDataLevelName(std::string name) {
        SetRoutineLabel("picture " + name);
        dataLevelName_ = std::move(name);
    }
    Define::LevelType mDataLevelType() const { return dataLevelType_; }
    void SetDataLevelType(Define::LevelType type) { dataLevelType_ = type; }

    static UIPaintImageItem* Create(engine::Transform* parent, const DataPics& pic, ClickCallback clickCallback);
    static UIPaintImageItem* Create(engine::Transform* parent, const std::string& levelName, Define::LevelType levelType,
                                    int32_t timeStamp, ClickCallback clickCallback);

    void SetClickCallback(ClickCallback callback) { mClickCallback = std::move(callback); }
    // Asked first on a tap; true takes the tap (My Works' edit mode asks to delete instead).
    std::function<bool()> mTapFilter;
    // Starts the state routine unless it runs; `wait` seconds before a first display.
    void StartUpdate(float wait);
    void StopUpdate();
    // The level map's thumbnail has tags and a tap of its own.
    virtual void UpdateTag();
    // The share of the pieces placed, on a picture begun and not finished.
    void ShowPercent();
    virtual void OnClick();
    // The finishing layout's Next opening this thumbnail's picture from its list: taps it once no
    // game is open and no thumbnail is flying back (one flight at a time); false until then.
    bool TapForNext();
    // Needs a video and has not been played.
    bool IsLocked() const { return Define::NeedsVideo(dataLevelType_) && !isPlayed; }
    // Unlocked: the tap goes to the list (mClickCallback) with this thumbnail.
    void GoToPlay();
    // What this thumbnail asks to open, reached from a list of kind `from`.
    PlayRequest Request(Define::GameType from, Define::GameMode mode = Define::GameMode::normal) const;
    void WatchVideo();
    void TryRedirect();

    // The state routine: first display, or a refresh when the picture changed since the last one.
    engine::Routine UpdateState(float wait);
    // Finds the texture of `levelName` (played: "U" + name; else the grey one) into mLevelPaintedTexture.
    engine::Routine SetPaintTexture(std::string levelName);

protected:
    // Makes a thumbnail from the template `templateName` and fills it; the level map's twin comes
    // from a template of its own.
    static UIPaintImageItem* CreateFromTemplate(const char* templateName, engine::Transform* parent,
                                                const std::string& levelName, Define::LevelType levelType,
                                                int32_t timeStamp, ClickCallback clickCallback);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // What a tap records before the picture opens (the daily thumbnail records its day).
    virtual void ClickRecord() {}
    // The video was watched (or its reward granted): the picture is unlocked, the pop-up follows.
    virtual void OnUnlocked() {}

private:
    engine::Routine FadeIn();
    // The picture changed in a game after the texture shown was set (strictly later second).
    bool ChangedSinceShown() const;
    // The picture's longer side on the screen, in pixels: the size the pool makes its copy.
    int ShownSide() const;

    std::optional<float> pendingWait_;  // asked to start while not live
    std::string dataLevelName_;
    Define::LevelType dataLevelType_ = Define::LevelType::normal;
};

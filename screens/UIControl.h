#pragma once
// The screen controller: the one object of the main scene that holds the rooms the other screens
// are handed (the play session, the navigator, the pop-ups, the developer settings and the scene's
// screens), gives each screen its context when the scene builder makes it, runs the start of the
// main scene, plays the music and moves the game camera. Its games, ways and pop-ups are those of
// the three rooms: the members below name theirs, and its methods forward to them.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Define.h"
#include "common/GameEvents.h"
#include "common/Messenger.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "puzzle/DataLevelSave.h"
#include "puzzle/PlaySession.h"
#include "screens/Navigator.h"
#include "screens/Popups.h"
#include "screens/ScreenContext.h"

namespace engine {
class AudioSource;
class Camera;
class Canvas;
class Image;
class Texture;
}  // namespace engine
class BoardCamera;
class UIBoard;
class UIDialog;
class UIGame;
class UILoading;
class UIPaintImageItem;

class UIControl : public engine::Component {
public:
    static constexpr int32_t DEFAULT_HINT_COUNT = 20;
    static constexpr int32_t HINT_REWARD_NUM = 5;
    static constexpr const char* GAME_MISS_POLY = GameEvent::GAME_MISS_POLY;
    static constexpr const char* GAME_FINDED_POLY = GameEvent::GAME_FINDED_POLY;
    static constexpr const char* GAME_PAINT_POLY = GameEvent::GAME_PAINT_POLY;
    static constexpr const char* GAME_POLY_UPDATE = GameEvent::GAME_POLY_UPDATE;
    static constexpr const char* GAME_POLY_READY = GameEvent::GAME_POLY_READY;
    static constexpr const char* GAME_HINT_SCALE_END = GameEvent::GAME_HINT_SCALE_END;
    static constexpr const char* GAME_FINISHED = GameEvent::GAME_FINISHED;
    static constexpr const char* GAME_FINISH_ANIM_END = GameEvent::GAME_FINISH_ANIM_END;
    static constexpr const char* GAME_DAILY_CHOISE = GameEvent::GAME_DAILY_CHOISE;
    static constexpr const char* SOUND_BUTTON = GameSound::SOUND_BUTTON;
    static constexpr const char* SOUND_FINISHED = GameSound::SOUND_FINISHED;
    static constexpr const char* SOUND_FIRE = GameSound::SOUND_FIRE;
    static constexpr const char* SOUND_MATCH = GameSound::SOUND_MATCH;
    static constexpr const char* BACKGROUND_MUSIC = GameSound::BACKGROUND_MUSIC;

    // --- the rooms ---
    PlaySession session;        // the picture being played
    ScreenSet screens;          // the scene's cameras and screens, set once by the scene builder
    DeveloperSettings settings;  // the developer switches of the settings
    Popups popups;
    Navigator navigator;
    // What a screen of the main scene is handed when it is made.
    ScreenContext Context() { return {&navigator, &popups, &session, &settings, &screens}; }

    // --- scene references (the screens', the session's) ---
    engine::Camera*& gameCamera = screens.gameCamera;
    engine::Camera*& uiCamera = screens.uiCamera;
    engine::Canvas*& canvas = screens.canvas;
    UIGame*& uiGame = session.game;
    UILoading*& uiLoading = screens.uiLoading;
    UIBoard*& uiBoard = session.board;
    UIDialog*& uiLibrary = screens.uiLibrary;
    UIDialog*& uiMyWorks = screens.uiMyWorks;
    UIDialog*& uiTopicLibrary = screens.uiTopicLibrary;
    UIDialog*& uiDaily = screens.uiDaily;
    UIDialog*& uiDailyChallenge = screens.uiDailyChallenge;
    UIDialog*& uiMenu = screens.uiMenu;
    UIDialog*& uiLevel = screens.uiLevel;
    bool& IS_DEBUG = settings.IS_DEBUG;
    std::vector<std::string>& whiteList = settings.whiteList;

    // --- pop-ups (the pop-up room's) ---
    engine::Ref<UIPopup>& uiUnlock = popups.uiUnlock;
    engine::Ref<UIOption>& uiOption = popups.uiOption;
    engine::Ref<UIPopup>& uiHintReward = popups.uiHintReward;
    engine::Ref<UITipSaved>& uiTipSave = popups.uiTipSave;
    engine::Ref<UITipSaved>& uiTipDone = popups.uiTipDone;
    engine::Ref<UITipSaved>& uiTipBroken = popups.uiTipBroken;
    engine::Ref<UITipSaved>& uiTipNotSaved = popups.uiTipNotSaved;
    engine::Ref<UIGuide>& uiGuide = popups.uiGuide;
    engine::Ref<UITipRate>& uiRate = popups.uiRate;
    engine::Ref<UITipVideoUnavailable>& uiVideoUnavailable = popups.uiVideoUnavailable;
    engine::Ref<UIHintGuide>& uiHintGuide = popups.uiHintGuide;
    engine::Ref<UIHintFetch>& uiHintFetch = popups.uiHintFetch;
    engine::Ref<UITipUnLockMenu>& uiTipUnLockMenu = popups.uiTipUnLockMenu;
    engine::Ref<UILoadingPicture>& uiLoadingPicture = popups.uiLoadingPicture;

    // --- shared state (the session's and the navigator's) ---
    engine::AudioSource* mMusic = nullptr;  // the background music, on the controller's own object
    Define::GameType& mGameType = session.mGameType;
    Define::GameMode& mGameMode = session.mGameMode;
    engine::Ref<UIPaintImageItem>& loadingPicturePaintImageItem = navigator.loadingPicturePaintImageItem;
    engine::Ref<UIPaintImageItem>& DailyloadingPicturePaintImageItem = navigator.DailyloadingPicturePaintImageItem;
    engine::Ref<UIPaintImageItem>& levelloadingPicturePaintImageItem = navigator.levelloadingPicturePaintImageItem;
    std::map<std::string, int32_t>& mLevelsTimeStamp = session.mLevelsTimeStamp;
    DataLevelSavePtr& mCurrentDataLevel = session.mCurrentDataLevel;  // empty when no game runs
    float originFocalDist = 0;                                        // game-camera z for zoom 1, taken at start
    bool& beginRenderLine = session.beginRenderLine;
    std::function<bool()>& dailyHasNews = navigator.dailyHasNews;

    // The dialog shown last (kept by the dialogs themselves).
    UIDialog* mCurrentTopDialog() const;
    void SetCurrentTopDialog(UIDialog* dialog);

    // --- music ---
    void PlayMusic();
    void StopMusic();

    // --- camera: the board is seen by a perspective camera looking along +z; zoom is distance ---
    // These forward to the board's camera (BoardCamera), which does nothing without a board.
    float GetCameraDistanceByScale(float scale) const;
    void ZoomCamera(float scale);
    void MoveCamera(const glm::vec3& posDiff);
    void ResetCamera();
    // 0 up to zoom 5, 1 up to 15, 2 above.
    int GetCurrentScale() const;
    // Zoom 1 and the home distance taken from it (also kept in originFocalDist): the first step of
    // the main scene's start.
    void InitCamera();

    // --- games (the session's; a picture that cannot be opened shows its notice) ---
    bool SetCurrentLevel(const std::string& fileName, Define::LevelType levelType);
    void PreStartGame(std::function<void()> finished, Define::GameMode mode);
    // Fills the game screen's hooks and the board's outline gate; the scene builder calls it once
    // the board and the game screen are in place.
    void ConnectGame();
    void StartGameFromList(UIDialog* list, Define::GameMode mode = Define::GameMode::normal,
                           bool closeLoadingWithAnimation = false);
    UIPaintImageItem* OpeningThumbnail() const { return navigator.OpeningThumbnail(); }
    void ExitGame() { session.ExitGame(); }
    void AddLevelTimeStamp() { session.AddLevelTimeStamp(); }
    bool IsLevelFinished() const { return session.IsLevelFinished(); }
    bool IsNoNumberGameMode() const { return session.IsNoNumberGameMode(); }
    void Loading(Callback<> loading) { navigator.Loading(std::move(loading)); }
    engine::Routine DoWaitFor(float time, Callback<> cb) { return Navigator::DoWaitFor(time, std::move(cb)); }

    // --- hints ---
    void EnableHint();

    // --- pop-ups (the pop-up room's) ---
    void ShowOption() { popups.ShowOption(); }
    void ShowTipUnlock(Callback<> closeCallback) { popups.ShowTipUnlock(std::move(closeCallback)); }
    void ShowTipSave(bool isShowSuccess, Callback<> closeCallback) {
        popups.ShowTipSave(isShowSuccess, std::move(closeCallback));
    }
    void ShowTipDone(Callback<> closeCallback) { popups.ShowTipDone(std::move(closeCallback)); }
    void ShowTipBrokenPicture() { popups.ShowTipBrokenPicture(); }
    void ShowTipNotSaved(bool deviceFull = false) { popups.ShowTipNotSaved(deviceFull); }
    void ShowGuide() { popups.ShowGuide(); }
    void ShowHintFetch() { popups.ShowHintFetch(); }
    void ShowLoadingPicture(const glm::vec3& pos, std::shared_ptr<engine::Texture> levelname, bool isback,
                            Callback<> loading) {
        popups.ShowLoadingPicture(pos, std::move(levelname), isback, std::move(loading));
    }
    void ShowHintGuide(Callback<> closeCallback) { popups.ShowHintGuide(std::move(closeCallback)); }
    void ShowHintReward(int rewardNum, Callback<> closeCallback) {
        popups.ShowHintReward(rewardNum, std::move(closeCallback));
    }
    void ShowVideoUnavailable() { popups.ShowVideoUnavailable(); }
    // Taking the offer moves the level map on to the group.
    void ShowTipUnLockMenu(int index);
    void ShowRate(Callback<> closeCallback) { popups.ShowRate(std::move(closeCallback)); }

    // --- queries ---
    bool IsWhiteList(const std::string& id) const { return settings.IsWhiteList(id); }

    UIControl();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    BoardCamera* boardCamera() const;
};

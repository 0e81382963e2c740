#pragma once
// The screen controller: the one object of the main scene that knows every screen, holds the state of
// the game that crosses screens (the picture being played, how it was opened, the camera's home
// distance, when pictures last changed), moves the game camera, opens every pop-up from its template
// and answers a few questions for the other screens. Reached everywhere through `gUIControl`.
//
// The screens move between each other themselves (UIDialog's Show, Close, JumpTo); the controller
// only supplies the references and the shared state.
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
class UIFloatDialog;
class UIGame;
class UIGuide;
class UIHintFetch;
class UIHintGuide;
class UILoading;
class UILoadingPicture;
class UIOption;
class UIPaintImageItem;
class UIPopup;
class UITipRate;
class UITipSaved;
class UITipUnLockMenu;
class UITipVideoUnavailable;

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

    // --- scene references, set once by the scene builder ---
    engine::Camera* gameCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    // The picture being played (the game state below names the session's).
    PlaySession session;
    UIGame*& uiGame = session.game;
    UILoading* uiLoading = nullptr;
    UIBoard*& uiBoard = session.board;
    // The list screens are held by their dialog base: each screen's builder puts its own class in
    // (the start sequence and the navigation only use the dialog operations).
    UIDialog* uiLibrary = nullptr;
    UIDialog* uiMyWorks = nullptr;
    UIDialog* uiTopicLibrary = nullptr;
    UIDialog* uiDaily = nullptr;
    UIDialog* uiDailyChallenge = nullptr;
    UIDialog* uiMenu = nullptr;
    UIDialog* uiLevel = nullptr;
    // Developer switch (setting "IS_DEBUG"): with no rewarded video ready, rewards that need one are
    // granted without it.
    bool IS_DEBUG = false;
    // Developer device identifiers (setting "whiteList").
    std::vector<std::string> whiteList;

    // --- pop-ups: empty until first opened, empty again once the pop-up has closed ---
    engine::Ref<UIPopup> uiUnlock;
    engine::Ref<UIOption> uiOption;
    engine::Ref<UIPopup> uiHintReward;
    engine::Ref<UITipSaved> uiTipSave;
    engine::Ref<UITipSaved> uiTipDone;
    engine::Ref<UITipSaved> uiTipBroken;
    engine::Ref<UITipSaved> uiTipNotSaved;
    engine::Ref<UIGuide> uiGuide;
    engine::Ref<UITipRate> uiRate;
    engine::Ref<UITipVideoUnavailable> uiVideoUnavailable;
    engine::Ref<UIHintGuide> uiHintGuide;
    engine::Ref<UIHintFetch> uiHintFetch;
    engine::Ref<UITipUnLockMenu> uiTipUnLockMenu;
    engine::Ref<UILoadingPicture> uiLoadingPicture;

    // --- shared state ---
    engine::AudioSource* mMusic = nullptr;  // the background music, on the controller's own object
    Define::GameType& mGameType = session.mGameType;
    Define::GameMode& mGameMode = session.mGameMode;
    // The thumbnail that started the current game, by the list it sits in (each list's thumbnail
    // is the library thumbnail or one of its twins).
    UIPaintImageItem* loadingPicturePaintImageItem = nullptr;
    UIPaintImageItem* DailyloadingPicturePaintImageItem = nullptr;
    UIPaintImageItem* levelloadingPicturePaintImageItem = nullptr;
    // Picture file name -> Unix seconds of its last change in this run (never stored).
    std::map<std::string, int32_t>& mLevelsTimeStamp = session.mLevelsTimeStamp;
    DataLevelSavePtr& mCurrentDataLevel = session.mCurrentDataLevel;  // empty when no game runs
    float originFocalDist = 0;           // game-camera z for zoom 1, taken at start
    bool beginRenderLine = false;        // the board's outlines are drawn while set

    // The dialog shown last (kept by the dialogs themselves).
    UIDialog* mCurrentTopDialog() const;
    void SetCurrentTopDialog(UIDialog* dialog);

    // --- music ---
    void PlayMusic();
    void StopMusic();

    // --- camera: the board is seen by a perspective camera looking along +z; zoom is distance ---
    // These forward to the board's camera (BoardCamera), which does nothing without a board.
    // The z at which 1280 units fill the view height at `scale` (negative: the camera sits in
    // front of the board).
    float GetCameraDistanceByScale(float scale) const;
    void ZoomCamera(float scale);
    // Moves by the drag delta `posDiff` (world units at zoom 1), scaled so the picture follows the
    // finger at every zoom.
    void MoveCamera(const glm::vec3& posDiff);
    void ResetCamera();
    // 0 up to zoom 5, 1 up to 15, 2 above.
    int GetCurrentScale() const;
    // Zoom 1 and the home distance taken from it (also kept in originFocalDist): the first step of
    // the main scene's start.
    void InitCamera();

    // --- games ---
    // Opens a picture: its stored progress record, or a fresh one made from "Level/json/" + name
    // (queued for saving at once); either way its levelType becomes `levelType`.
    // Makes the picture the current game from its progress record or its level file. A record
    // whose picture is broken or empty is set aside and the level file read again; a picture that
    // cannot be played is refused with a notice (false), and no game starts.
    bool SetCurrentLevel(const std::string& fileName, Define::LevelType levelType);
    // Sets the mode, activates board and game screen, and builds the board; `finished` runs when
    // the board is built.
    void PreStartGame(std::function<void()> finished, Define::GameMode mode);
    // Fills the game screen's hooks and the board's outline gate from this controller; the scene
    // builder calls it once the board and the game screen are in place.
    void ConnectGame();
    // Opens the picture of `list`'s tapped thumbnail the way every list screen does, in `mode`; the
    // level map lets the loading screen fade out (`closeLoadingWithAnimation`).
    void StartGameFromList(UIDialog* list, Define::GameMode mode = Define::GameMode::normal,
                           bool closeLoadingWithAnimation = false);
    // The thumbnail that opened the current game, by how it was reached (mGameType): the daily
    // feed's for `daily`, the level map's for `level`, the library's, My Works' or a topic's for
    // `normal`. The loading picture flies from it and back into it.
    UIPaintImageItem* OpeningThumbnail() const;
    // The player leaves the picture: My Works entry and time stamp when a piece was placed,
    // "game_poly_update", tray and board cleared, no current picture.
    void ExitGame();
    void AddLevelTimeStamp();
    bool IsLevelFinished() const { return session.IsLevelFinished(); }
    bool IsNoNumberGameMode() const { return session.IsNoNumberGameMode(); }
    // Shows the loading screen with animation; `loading` runs once it has shown.
    void Loading(Callback<> loading);
    engine::Routine DoWaitFor(float time, Callback<> cb);

    // --- hints ---
    void EnableHint();

    // --- pop-ups (each made under the canvas and shown with animation) ---
    void ShowOption();
    void ShowTipUnlock(Callback<> closeCallback);
    void ShowTipSave(bool isShowSuccess, Callback<> closeCallback);
    void ShowTipDone(Callback<> closeCallback);
    // The short notice that a picture cannot be opened.
    void ShowTipBrokenPicture();
    // The short notice that progress cannot be saved for now.
    // `deviceFull`: the device has no room left, which the notice says.
    void ShowTipNotSaved(bool deviceFull = false);
    void ShowGuide();
    void ShowHintFetch();
    // The thumbnail's flight onto the board (`isback` false) or back into its list. `pos` is the
    // thumbnail's world position, `levelname` the texture it shows; `loading` runs once shown.
    void ShowLoadingPicture(const glm::vec3& pos, std::shared_ptr<engine::Texture> levelname, bool isback,
                            Callback<> loading);
    void ShowHintGuide(Callback<> closeCallback);
    void ShowHintReward(int rewardNum, Callback<> closeCallback);
    void ShowVideoUnavailable();
    void ShowTipUnLockMenu(int index);
    void ShowRate(Callback<> closeCallback);

    // --- queries ---
    bool IsWhiteList(const std::string& id) const;
    // Whether the daily feed has news for the tabs' dot (today neither won nor opened); set by
    // the daily screen when it is created, empty without one.
    std::function<bool()> dailyHasNews;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Transform* PopupParent() const;
    BoardCamera* boardCamera() const;
    // The game screen's leaving: ExitGame, then the picture's flight back into its thumbnail with
    // `snapshot` as its new look.
    void LeaveGame(const engine::Image& snapshot);
};

extern UIControl* gUIControl;

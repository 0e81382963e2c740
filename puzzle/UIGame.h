#pragma once
// The game screen around the board: the top bar (back, hint switch), the bottom bar with the piece
// tray and the number, music and zoom switches, their tip bubbles, the hint drop target shown while
// a piece is dragged, and once the picture is finished a layout with a watermark and a button that
// saves the picture as a photo. It starts the first hint of a game, follows the board's events and
// runs the exit sequence (thumbnail, leaving, back to the list the picture came from).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "common/UIDialog.h"
#include "engine/core/Routine.h"
#include "puzzle/GameHooks.h"

namespace engine {
class Animation;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine
class UIBoard;
class UIConfetti;
class UIPoly;
class UIPolyButton;

class UIGame : public UIDialog {
public:
    static constexpr const char* ALBUM_NAME = "album";

    // --- screen parts ---
    engine::RectTransform* mTop = nullptr;  // its anchored y makes room for a banner
    engine::GameObject* mTopNormal = nullptr;
    engine::GameObject* mTopComplete = nullptr;
    engine::GameObject* mBottomNormal = nullptr;
    engine::GameObject* mBottomComplete = nullptr;
    engine::GameObject* mPolyBarBg = nullptr;
    engine::ScrollRect* mScrollRect = nullptr;
    engine::RectTransform* mBar = nullptr;  // the tray's content; buttons are its children
    engine::GameObject* mSaveButton = nullptr;
    engine::GameObject* mNextButton = nullptr;  // the finishing layout's way on to the next picture
    engine::GameObject* mHintItem = nullptr;
    engine::GameObject* mHintOn = nullptr;
    engine::GameObject* mHintOff = nullptr;
    engine::GameObject* mHintCounter = nullptr;
    engine::Text* mHintNumber = nullptr;
    engine::GameObject* mHintAdd = nullptr;
    engine::GameObject* mNumberItem = nullptr;  // the number switch; hidden in a picture without numbers
    engine::GameObject* mNumberOn = nullptr;
    engine::GameObject* mNumberOff = nullptr;
    engine::GameObject* mMusicOn = nullptr;
    engine::GameObject* mMusicOff = nullptr;
    engine::GameObject* mZoomIn = nullptr;  // shown: the next press zooms in
    engine::GameObject* mZoomOut = nullptr;
    engine::GameObject* mHintTips = nullptr;
    engine::GameObject* mNumberTips = nullptr;
    engine::GameObject* mMusicTips = nullptr;
    engine::GameObject* mUseHintTips = nullptr;
    engine::GameObject* mFinishEffect = nullptr;
    UIConfetti* mConfetti = nullptr;          // thrown over a picture the moment it is finished
    engine::Text* mTitle = nullptr;           // the picture's name, or its level
    engine::Text* mProgress = nullptr;        // "37 / 250": pieces placed of all
    engine::Text* mSummary = nullptr;         // the finishing layout's "250 pieces · 12 min 5 s"
    engine::GameObject* mWaterMask = nullptr;
    engine::GameObject* mToggleHints = nullptr;             // the hint drop target
    engine::GameObject* mToggleHintsFrame = nullptr;        // its glow frame
    engine::RectTransform* gToggleHintsPos = nullptr;       // its hit rectangle
    std::vector<engine::Graphic*> imgToggleHintsDiffusion;  // its glow

    // The parts' animations, looked up by LookUpAnimations.
    engine::Animation* animTopNormal = nullptr;
    engine::Animation* animTopComplete = nullptr;
    engine::Animation* animBottomNormal = nullptr;
    engine::Animation* animBottomComplete = nullptr;
    engine::Animation* animWaterMask = nullptr;
    engine::Animation* animHintTips = nullptr;
    engine::Animation* animNumberTips = nullptr;
    engine::Animation* animMusicTips = nullptr;
    engine::Animation* animToggleHints = nullptr;
    engine::Animation* animToggleHintsDiffusion = nullptr;  // the glow frame's

    UIBoard* uiBoard = nullptr;  // the board it plays on, given by the scene builder
    GameHooks hooks;             // what it asks of the screens around it

    // --- state ---
    bool isHintOn = false;
    bool isNumberOn = true;
    bool isMusicOn = true;
    bool isZoomOut = false;
    UIPolyButton* curPolyButton = nullptr;
    float polySize = 100;
    std::vector<UIPolyButton*> polyButtons;
    engine::RoutineHandle finishedRoutine;
    bool systemMusicOn = true;
    bool isShowHintAniNow = false;

    // Takes each part's animation; the scene builder calls it once the parts are in place.
    void LookUpAnimations();

    // --- dialog hooks ---
    void AfterShow() override;
    void AfterClose() override;
    // The back key (Escape on a desktop) leaves the game as the back button does; a pop-up over
    // the game takes it first.
    void DoClose() override { ExitGame(); }
    bool TakesBackKeyEverywhere() const override { return true; }

    void ResetUI();
    engine::RoutineHandle PlayGameEnterAnim(Callback<> gameStartCallback);

    // --- button actions ---
    // `force`: "" from the button, "on" or "off" from the hint dialog.
    void ToggleHint(const std::string& force = "");
    void ToggleNumber();
    // Whether the tray's buttons and the board's pieces carry their numbers now: the picture has
    // numbers and the number switch is on.
    bool NumbersShown() const;
    void ToggleSound();
    void ToggleZoom();
    void ZoomIn();
    void ZoomOut();
    void AddHint();
    void SavePhoto();
    void ExitGame();
    // Leaves the finished picture for the next unfinished one of the list it came from: back to
    // the list as ExitGame does, then the list opens that picture.
    void PlayNext();
    // The picture PlayNext would open (empty when the list has none, or the game came from a
    // screen that is no picture list).
    std::string NextPicture() const;

    // --- for the board and the tray ---
    // Builds one button per board piece, pausing for a frame end before buttons 0, 100, 200, ...
    engine::Routine ShowBottomPoly(std::vector<UIPoly*> polyList);
    // Fits a tray piece into its cell: tray layer, a polySize square, no label, a darker outline.
    void SetIntoScrollRect(UIPoly* poly);
    void SetZoom(bool zoomOut);
    void HideTools();
    // Share of tray buttons whose piece is not painted yet (0..1).
    float GetRestPoly() const;
    // One analytics event by the share of pieces still unplaced.
    static void SendRestPolyToUmeng(const std::string& name, float rest);
    // Shows the hint drop target (after `time` s plus its 0.6 s lead-in) or hides it.
    void IsShowToggleHints(bool isShow, float time);
    void ShowToggleHintLightAni(bool isShow);
    // The hint drop target takes a piece only while hints are enabled and the hint switch is on.
    bool IsHintTargetLive() const;
    bool isHintLightOn() const { return hintLight_.IsRunning(); }
    void ShowFinishEffect();
    // Destroys every button and its placeholder.
    void Recycle();

    // --- events ---
    void OnHintChanged(int count);
    void OnHintScaleEnd();
    void OnGameFinished();
    void ShowWaterMask();
    // Puts the watermark inside the lower right corner of the picture as it shows now.
    void PlaceWaterMask();

    // The pieces placed and all pieces of the board.
    glm::ivec2 Progress() const;
    // What the top bar calls the picture: the list it came from names it.
    std::string PictureTitle() const;
    // "250 pieces · 12 min 5 s": the finished picture's pieces and the time played on it.
    std::string SummaryText() const;

    // "camera_image" + year, month, day, hour, minute, second (no leading zeros) + ".png".
    static std::string PhotoFileName(int year, int month, int day, int hour, int minute, int second);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine EnterAnimRoutine(Callback<> gameStartCallback);
    engine::Routine GameStartRoutine();
    engine::Routine TopBarForBanner();
    engine::Routine ShowTipFor(engine::GameObject* tip, engine::Animation* anim, float seconds);
    engine::Routine ShowSaveButtonLater();
    static engine::Routine OpenWhenListIsBack(engine::Ref<UIDialog> list, std::string fileName);
    engine::Routine ScreenShot();
    engine::Routine ToggleHintsLater(bool isShow, float time);
    engine::Routine ShowToggleHintsRoutine();
    engine::Routine HintLightRoutine();
    void ShowTip(engine::GameObject* tip, engine::Animation* anim, engine::RoutineHandle& handle);
    void HideTip(engine::GameObject* tip, engine::RoutineHandle& handle);
    void HideToggleHints();
    void ReadyForTakePhoto();
    void SaveToGallery(const std::vector<uint8_t>& png, const std::string& fileName);
    void OnSnapshot(const engine::Image& image);
    bool IsFinished() const;
    std::string FileName() const;
    void RefreshProgress();
    // Adds the seconds played since the last call to the picture's play time.
    void BankPlayTime();

    engine::RoutineHandle toggleHints_;
    engine::RoutineHandle toggleHintsDelay_;
    engine::RoutineHandle hintLight_;
    engine::RoutineHandle hintTip_, numberTip_, musicTip_;
    bool exiting_ = false;
    bool progressDirty_ = false;
    float playSeconds_ = 0;
    std::string nextPicture_;  // opened from the list once the game screen has closed
};

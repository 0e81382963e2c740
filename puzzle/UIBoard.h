#pragma once
// The puzzle board: one piece per picture polygon under mPolyListParent, outlines for unplaced
// pieces (numbers once zoomed in), colour for placed ones. Pans and zooms the game camera by touch
// or mouse, answers the tray's drag events, records each placed piece, notices the finished
// picture and plays the finishing sequence. The component sits on a screen-filling, invisible
// interface rectangle behind the tray so that it receives the pointer events aimed at the board.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"
#include "common/Define.h"
#include "engine/ui/EventHandlers.h"
#include "puzzle/BoardCamera.h"
#include "puzzle/DataLevelSave.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine
class GLLineRenderer;
class UIGame;
class UIPoly;

class UIBoard : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IDragHandler {
public:
    // The 512 x 512 picture's centre sits this far above the board's origin (it spans y -192..320).
    static constexpr int PICTURE_CENTRE_Y = 64;

    // Scene parts.
    engine::Transform* mPolyListParent = nullptr;
    engine::MeshRenderer* mPolyGrayImage = nullptr;  // the picture's grey thumbnail behind the pieces
    GLLineRenderer* glLineRenderer = nullptr;
    UIGame* uiGame = nullptr;  // the game screen around the board, its tray and switches
    BoardCamera boardCamera;    // the game camera's moves

    std::vector<UIPoly*> polyList;
    DataLevelSavePtr polySaver;
    float cameraViewScale = 0.8f;
    float maxScale = 3;
    float minScale = 1;
    float minMatchScale = 2.5f;
    float numberShowScale = 1.2f;
    float lastViewScale = 0;
    float polyDrawFactor = 1;
    bool isPointDown = false, isMoving = false, isScale = false, scaling = false;
    glm::vec2 mBeginTouchPosition{0};
    float mLastDoubleTouchDistance = 0, mNewDoubleTouchDistance = 0;
    bool isTargetPolyHighlight = false;
    bool isHintActive = false;
    bool delayNumberVisible = false;
    UIPoly* effectPoly = nullptr;
    engine::RoutineHandle finishRoutine;
    bool dontPlayFinishAnim = false;

    // --- operations ---
    // Builds the board of `record`'s picture in `mode`, then the tray; `finishedCallback` runs when
    // both are built, before "game_poly_ready".
    void StartGame(DataLevelSavePtr record, Define::GameMode mode, std::function<void()> finishedCallback);
    bool IsNoNumberGameMode() const { return gameMode_ == Define::GameMode::noNumber; }
    // The game screen's number switch (on without a game screen).
    bool NumberSwitchOn() const;
    // Clears the board: routines, pieces, outlines, zoom state, and the record it played.
    void Reset();
    const std::vector<UIPoly*>& GetPolyList() const { return polyList; }
    // The board piece of a picture index (pieces that could not be built have none).
    UIPoly* GetPolyByIndex(int index) const;
    void ActiveAllNumber(bool isShow);
    engine::Routine ZoomPoly(float scale, float duration, bool onlyColor = false,
                             std::function<void()> callback = nullptr);
    engine::Routine CenterPoly(UIPoly* poly, float duration, bool callByHint);
    // The picture's middle to the point looked at, at zoom `z`: the whole view at the home
    // zoom (boardCamera.HomeScale()); the finishing layout shows the picture at zoom 1, the size
    // its mark and photo are laid out for.
    engine::Routine CenterPolyParent(float z);
    engine::Routine StartGameHint(UIPoly* poly, bool hasBlink);
    // The camera at the whole picture, the look to match (a game opens so).
    void ShowWholePicture();
    // The start hint on the first unplaced piece: the camera flies to it and it blinks. False when
    // every piece is placed.
    bool ShowFirstUnplaced();
    // The least zoom of every control: the whole picture (never below minScale).
    float MinZoom() const;
    // The zoom at which the labels of half the unplaced pieces are big enough to read (each
    // piece's numberVisibleScale, their median), between minMatchScale and maxScale. A game opens
    // at least this close, so a picture of small pieces does not open on unreadable labels.
    float ReadableScale() const;
    void StopHint() { isHintActive = false; }
    void StopFinishedAnim();
    // A tap during the repaint of a finished picture: every piece takes its colour at once and
    // the finishing layout goes on as if the repaint had ended. Nothing happens outside a repaint.
    void SkipRepaint();
    bool isRepainting() const { return repainting_; }
    engine::Routine TakeScreenshot(std::function<void(const engine::Image&)> callback);
    void AutoComplete();
    void TryHint(UIPoly*) {}

    void AutoPolyColor(UIPoly* poly, float scale, bool onlyColor);
    void DoSetPolyStatus(float scale, bool onlyColor);
    engine::Routine SetPolyStatus(float scale, bool onlyColor);
    // The picture's rectangle on the screen as the game camera sees it now, (x1, y1, x2, y2) in
    // pixels: the bounds of every piece. Empty (all zero) without pieces.
    glm::vec4 PictureScreenRect() const;
    // No piece left NONE (pieces that were never built aside) and none WRONG.
    bool CheckFinish() const;
    // The picture is in the finished list.
    bool IsFinished() const;
    // A zoom step of a gesture: raised to minScale, camera moved, look refreshed when the step
    // crosses numberShowScale.
    void ApplyZoomStep(float x);

    // --- event handlers ---
    void OnTargetPolyFinded(UIPoly* poly);
    void OnTargetPolyMiss(UIPoly* poly);
    void OnTargetPolyPainted(UIPoly* poly);
    void OnGameReady();
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

    // --- read-outs for tests and tools ---
    int statusRefreshes() const { return statusRefreshes_; }
    int repaintPauses() const { return repaintPauses_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void WheelZoom();
    void KeyControls();
    void FollowViewShape();

private:
    engine::Routine AddPolys(std::function<void()> finishedCallback);
    bool BuildPieces(const PolyData& picture);
    void ShowMatchEffect(UIPoly* poly);
    engine::Routine DestroyEffectLater(engine::Ref<engine::GameObject> effect);
    engine::Routine PlayFinishGame();
    engine::Routine PaintOneByOne();
    engine::Routine ShowPolyColor(UIPoly* poly);
    void ShowGrayImage(bool show, float alpha);
    glm::vec2 PointerPosition() const;
    void PlaySound(const char* name);

    std::map<int, UIPoly*> byIndex_;
    UIPoly* hintPoly_ = nullptr;  // the piece of the last start hint that blinked
    Define::GameMode gameMode_ = Define::GameMode::normal;
    int statusRefreshes_ = 0;
    int repaintPauses_ = 0;
    bool zoomEventSent_ = false;
    bool repainting_ = false;
    std::string grayFile_;
};

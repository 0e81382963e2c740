#pragma once
// The game screen around the board. This part holds what the board and the tray work with: the
// tray (its scroll view, content bar and buttons), the number, hint and zoom switch states, the
// lifted button, and the hint drop target shown while a piece is dragged. The screen's bars,
// switches, finishing layout and exit sequence build on it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Graphic;
class RectTransform;
class ScrollRect;
}  // namespace engine
class UIPoly;
class UIPolyButton;

class UIGame : public engine::Component {
public:
    // Scene parts.
    engine::ScrollRect* mScrollRect = nullptr;
    engine::RectTransform* mBar = nullptr;  // the tray's content; buttons are its children
    engine::GameObject* mPolyBarBg = nullptr;
    engine::GameObject* mWaterMask = nullptr;
    engine::GameObject* mSaveButton = nullptr;
    engine::GameObject* mZoomIn = nullptr;
    engine::GameObject* mZoomOut = nullptr;
    engine::GameObject* mToggleHints = nullptr;          // the hint drop target
    engine::RectTransform* gToggleHintsPos = nullptr;     // its hit rectangle
    std::vector<engine::Graphic*> imgToggleHintsDiffusion;  // its glow

    bool isHintOn = false;
    bool isNumberOn = true;
    bool isZoomOut = false;
    UIPolyButton* curPolyButton = nullptr;
    float polySize = 100;
    std::vector<UIPolyButton*> polyButtons;
    bool isShowHintAniNow = false;

    // Builds one button per board piece, pausing for a frame end before buttons 0, 100, 200, ...
    engine::Routine ShowBottomPoly(std::vector<UIPoly*> polyList);
    // Fits a tray piece into its cell: tray layer, a polySize square, no label, a darker outline.
    void SetIntoScrollRect(UIPoly* poly);
    // Share of tray buttons whose piece is not painted yet (0..1).
    float GetRestPoly() const;
    void SetZoom(bool zoomOut);
    void HideTools();
    // Shows the hint drop target (after `time` s plus its 0.6 s lead-in) or hides it.
    void IsShowToggleHints(bool isShow, float time);
    void ShowToggleHintLightAni(bool isShow);
    bool isHintLightOn() const { return hintLight_.IsRunning(); }
    // Destroys every button and its placeholder.
    void Recycle();

private:
    engine::Routine ToggleHintsLater(bool isShow, float time);
    engine::Routine ShowToggleHintsRoutine();
    engine::Routine HintLightRoutine();
    void HideToggleHints();

    engine::RoutineHandle toggleHints_;
    engine::RoutineHandle toggleHintsDelay_;
    engine::RoutineHandle hintLight_;
};

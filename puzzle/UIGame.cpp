#include "puzzle/UIGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIPoly.h"
#include "puzzle/UIPolyButton.h"
#include "screens/UIControl.h"

engine::Routine UIGame::ShowBottomPoly(std::vector<UIPoly*> polyList) {
    const int n = static_cast<int>(polyList.size());
    if (mBar) mBar->SetSizeDelta({n * 200.0f, 200.0f});
    UIBoard* board = gUIControl ? gUIControl->uiBoard : nullptr;
    const bool noNumber = gUIControl && gUIControl->IsNoNumberGameMode();
    for (int i = 0; i < n; ++i) {
        if (i % 100 == 0) co_await engine::EndOfFrame{};
        UIPoly* source = polyList[i];
        UIPolyButton* button = UIPolyButton::Create(mBar);
        UIPoly* piece = UIPoly::Create(button->mPolyParent, source->stringPath, source->svgColor, source->index, false, false);
        button->SetPoly(piece);
        if (noNumber) button->SetNumberShow(false);
        SetIntoScrollRect(piece);
        button->polyButtonScale = button->GetPolyButtonScale();
        polyButtons.push_back(button);
        if (board && board->polySaver && board->polySaver->isPainted(source->index)) button->gameObject()->SetActive(false);
    }
    co_await engine::NextFrame{};
}

void UIGame::SetIntoScrollRect(UIPoly* poly) {
    poly->ChangeLayer(Define::PolyLayer::poly2);
    poly->DrawInSize({polySize, polySize});
    poly->ActiveNumber(false);
    const glm::vec4 c = poly->svgColor;
    poly->ChangeLine({std::max(c.r - 0.2f, 0.0f), std::max(c.g - 0.2f, 0.0f), std::max(c.b - 0.2f, 0.0f), 1.0f}, 2, -1);
}

float UIGame::GetRestPoly() const {
    if (polyButtons.empty()) return 0;
    UIBoard* board = gUIControl ? gUIControl->uiBoard : nullptr;
    int rest = 0;
    for (UIPolyButton* b : polyButtons)
        if (!(board && board->polySaver && b->mPoly && board->polySaver->isPainted(b->mPoly->index))) ++rest;
    return static_cast<float>(rest) / static_cast<float>(polyButtons.size());
}

void UIGame::SetZoom(bool zoomOut) {
    if (mZoomOut) mZoomOut->SetActive(zoomOut);
    if (mZoomIn) mZoomIn->SetActive(!zoomOut);
    isZoomOut = zoomOut;
}

void UIGame::HideTools() {
    if (mPolyBarBg) mPolyBarBg->SetActive(false);
    if (mWaterMask) mWaterMask->SetActive(false);
    if (mSaveButton) mSaveButton->SetActive(false);
}

void UIGame::IsShowToggleHints(bool isShow, float time) {
    StopRoutine(toggleHintsDelay_);
    if (time > 0)
        toggleHintsDelay_ = StartRoutine(ToggleHintsLater(isShow, time));
    else if (isShow)
        toggleHints_ = StartRoutine(ShowToggleHintsRoutine());
    else
        HideToggleHints();
}

engine::Routine UIGame::ToggleHintsLater(bool isShow, float time) {
    co_await engine::WaitSeconds{time};
    if (isShow)
        toggleHints_ = StartRoutine(ShowToggleHintsRoutine());
    else
        HideToggleHints();
}

engine::Routine UIGame::ShowToggleHintsRoutine() {
    co_await engine::WaitSeconds{0.6f};
    if (mToggleHints) mToggleHints->SetActive(true);
    isShowHintAniNow = true;
}

void UIGame::HideToggleHints() {
    StopRoutine(toggleHints_);
    if (isShowHintAniNow && mToggleHints) mToggleHints->SetActive(false);
    isShowHintAniNow = false;
    for (engine::Graphic* g : imgToggleHintsDiffusion) g->SetColor({1, 1, 1, 0});
}

void UIGame::ShowToggleHintLightAni(bool isShow) {
    if (isShow) {
        if (!hintLight_.IsRunning()) hintLight_ = StartRoutine(HintLightRoutine());
        return;
    }
    StopRoutine(hintLight_);
    for (engine::Graphic* g : imgToggleHintsDiffusion) g->SetColor({1, 0.77254903f, 0.19607843f, 0});
}

// The glow around the drop target breathes while a piece hovers over it.
engine::Routine UIGame::HintLightRoutine() {
    for (float t = 0;; t += engine::Time::deltaTime()) {
        const float a = 0.5f + 0.5f * std::sin(t * 6.0f);
        for (engine::Graphic* g : imgToggleHintsDiffusion) g->SetColor({1, 0.77254903f, 0.19607843f, a});
        co_await engine::NextFrame{};
    }
}

void UIGame::Recycle() {
    for (UIPolyButton* b : polyButtons) {
        if (b->dummyPoly) engine::Destroy(b->dummyPoly->gameObject());
        engine::Destroy(b->gameObject());
    }
    polyButtons.clear();
    curPolyButton = nullptr;
}

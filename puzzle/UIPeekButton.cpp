#include "puzzle/UIPeekButton.h"

#include "puzzle/UIBoard.h"
#include "puzzle/UIPoly.h"

void UIPeekButton::OnPointerDown(engine::PointerEventData&) { Peek(true); }

void UIPeekButton::OnPointerUp(engine::PointerEventData&) { Peek(false); }

void UIPeekButton::Peek(bool on) {
    if (on == peeking_ || !board) return;
    peeking_ = on;
    for (UIPoly* poly : board->polyList) {
        if (board->polySaver && board->polySaver->isPainted(poly->index)) continue;
        if (on) {
            poly->ChangeColor(poly->svgColor, 1);
            poly->ActiveMesh(true);
            poly->ActiveStroke(false);
            poly->ActiveNumber(false);
        } else {
            // The colour stays set under the hidden fill; a placed piece and the greying set their own.
            board->AutoPolyColor(poly, board->cameraViewScale, false);
        }
    }
}

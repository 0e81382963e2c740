#pragma once
// The peek button of the game screen: while it is held, every piece of the board shows in its
// colour, the finished picture the player is working towards; let go, the board looks as before.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

class UIBoard;

class UIPeekButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    UIBoard* board = nullptr;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    // Shows the painted picture (true) or gives every piece back the look of its state (false).
    void Peek(bool on);
    bool isPeeking() const { return peeking_; }

protected:
    // A button hidden mid-peek (the last piece placed, the game left) ends the peek.
    void OnDisable() override { Peek(false); }

private:
    bool peeking_ = false;
};

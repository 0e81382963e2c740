#pragma once
// What the game screen and the board ask of the screens around them. The screen controller fills
// it (UIControl::ConnectGame); a hook left empty does nothing, so the board and the game screen
// also play on their own.
#include <functional>

#include "common/Messenger.h"

namespace engine {
class Image;
}  // namespace engine

struct GameHooks {
    // The first game of a player: the guide.
    std::function<void()> showGuide;
    // A photo of the finished picture was saved (true) or could not be (false).
    std::function<void(bool success)> showTipSave;
    // The game screen has shown: the thumbnail's flight onto the board has landed.
    std::function<void()> closeLoadingPicture;
    // Outlines are drawn from now on (true) or no more (false).
    std::function<void(bool on)> renderLines;
    // The finishing sequence asks for the rating prompt; `closed` runs when the player closes it.
    std::function<void(Callback<> closed)> showRate;
    // The player leaves the picture, `snapshot` being the board as it was left: the records, the
    // board and tray cleared, and the picture's flight back into the thumbnail that opened it.
    std::function<void(const engine::Image& snapshot)> leave;
};

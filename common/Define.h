#pragma once
// The puzzle's shared vocabulary. Every enumeration is a 32-bit integer and is stored as its number.
#include <cstdint>

class Define {
public:
    // Unlock kind of a picture. The catalogue may carry other codes; anything but `video` plays like
    // `normal`, so values outside the list are kept as they are.
    enum class LevelType : int32_t { normal = 0, video = 1 };

    // Render layers of the pieces; the tray and the dragged piece draw on poly2.
    enum class PolyLayer : int32_t { poly1 = 8, poly2 = 9, poly3 = 10 };

    // Where the game in progress was opened from.
    enum class GameType : int32_t { normal = 20, daily = 21, level = 22 };

    // Whether the pieces carry number labels.
    enum class GameMode : int32_t { normal = 0, noNumber = 1 };

    // Every code but 1 counts as an open picture.
    static bool NeedsVideo(LevelType type) { return type == LevelType::video; }
};

#pragma once
// What a tap on a thumbnail asks for: which picture, at which lock level, in which mode, and how
// the player reached it (the library and My Works, the daily feed or the level map). The request
// travels from the tap to the board unchanged, so the picture's name is a parameter all the way.
#include <string>

#include "common/Define.h"

struct PlayRequest {
    std::string picture;  // the level file name, "Level/json/" + picture
    // Every screen opens a picture as `normal`: it is unlocked by the time it opens.
    Define::LevelType levelType = Define::LevelType::normal;
    Define::GameMode mode = Define::GameMode::normal;
    Define::GameType from = Define::GameType::normal;
};

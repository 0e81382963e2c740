#pragma once
// The game's button: the standard button with the name of its tap sound kept alongside.
#include <string>

#include "engine/ui/Button.h"

class UIButton : public engine::Button {
public:
    std::string mAudioName;
};

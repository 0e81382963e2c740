#pragma once
// Frame-rate read-out for developers: frames per second of real time, measured every half second,
// drawn as "FPS:" and two decimals in black.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class ShowFPS : public engine::Component {
public:
    float f_UpdateInterval = 0.5f;
    float f_LastInterval = 0;
    int i_Frames = 0;
    float f_Fps = 0;
    engine::Text* label = nullptr;  // made on the first frame when none is given

protected:
    void Start() override;
    void Update() override;
};

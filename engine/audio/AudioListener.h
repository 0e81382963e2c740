#pragma once
// The listener: one volume over every sound of the game.
#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioListener {
public:
    static float volume() { return AudioDevice::MasterVolume(); }
    static void SetVolume(float v) { AudioDevice::SetMasterVolume(v); }
};

}  // namespace engine

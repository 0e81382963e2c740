#pragma once
// A low-latency player of one sound file, standing in for a phone's native audio plug-in: the file is
// decoded when the player is made, so Play starts the sound at once, and plays may overlap.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class NativeAudioPlayer : public Component {
public:
    // Loads the file (a full path). Throws AudioError when it cannot be read.
    void Load(const std::string& filePath);
    const std::string& filePath() const { return path_; }
    void Play(float volume = 1.0f);
    bool isPlaying() const;

protected:
    void OnDestroy() override;

private:
    std::string path_;
    AudioClipPtr clip_;
    std::vector<AudioDevice::Voice> voices_;
};

// Makes native players; one manager per app.
class NativeAudioManager {
public:
    // Adds a player for `filePath` to `owner`. Throws AudioError when the file cannot be read.
    NativeAudioPlayer* CreatePlayer(GameObject* owner, const std::string& filePath);
};

}  // namespace engine

#pragma once
// Plays the game's short effects: each file is loaded from the asset folder when needed and played once
// on the first idle player of the pool, which grows when every player is busy and never shrinks. On
// Android a low-latency native player per file is made on first use and kept.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NativeAudioPlayer.h"
#include "engine/core/Routine.h"

class AudioSourcePool : public Singleton<AudioSourcePool> {
public:
    // Delay before the first play of a file on the native path: the new player needs that long.
    static constexpr float NATIVE_FIRST_PLAY_DELAY = 0.1f;

    std::string defaultPath;
    std::vector<engine::AudioSource*> mAudioSourceList;
    std::unique_ptr<engine::NativeAudioManager> audioManager;  // Android only
    std::map<std::string, engine::NativeAudioPlayer*> cachedAudios;

    // Plays one effect; nothing while the sound setting is off.
    void PlaySound(const std::string& fileName);

protected:
    void Awake() override;

private:
    void PlayNative(const std::string& fileName, const std::string& path);
    engine::Routine PlayLater(std::string fileName);
    engine::Routine LoadAndPlay(std::string path);
    engine::AudioSource* FreeSource();

    std::mutex listLock_;
};

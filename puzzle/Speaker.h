#pragma once
// The background music player and the effects player of a scene. Music follows the music setting;
// effects go through the sound pool while the sound setting is on.
#include <string>

#include "common/Singleton.h"
#include "engine/audio/AudioSource.h"

class Speaker : public Singleton<Speaker> {
public:
    engine::AudioSource* mMusic = nullptr;
    engine::AudioSource* mSound = nullptr;
    engine::AudioClipPtr mMusicPlay;  // the music while a picture is played

    void SetGameMusic(bool isOn);
    void PlayMusicPlay();
    void PlayBtnClickAudio();
    void PlayAudio(const std::string& clipname);

protected:
    void Awake() override;
};

/*
 * Plays a scene's looping music and passes effect names to the sound pool, checking the player's
 * settings first. Without a DataSetting instance both stay silent.
 */
#include "puzzle/Speaker.h"

#include "adsdk/AdSdk.h"
#include "catalog/DataSetting.h"
#include "puzzle/AudioSourcePool.h"

void Speaker::Awake() {
    mMusic = gameObject()->AddComponent<engine::AudioSource>();
    mMusic->loop = true;
    mSound = gameObject()->AddComponent<engine::AudioSource>();
    mMusic->SetEnabled(true);
    mSound->SetEnabled(true);
    DataSetting* setting = DataSetting::Instance();
    SetGameMusic(setting && setting->GetMusic());
}

void Speaker::SetGameMusic(bool isOn) {
    if (isOn) {
        mMusic->Play();
        return;
    }
    mMusic->Stop();
    // Turning the music off also calls SetMute on the ad SDK when it exists; turning it on makes
    // no call to it.
    if (auto* sdk = OndrelSDK::AdSdk::Instance()) sdk->SetMute();
}

void Speaker::PlayMusicPlay() {
    // Asking again for the current clip must not restart it.
    if (mMusic->clip == mMusicPlay) return;
    mMusic->clip = mMusicPlay;
    DataSetting* setting = DataSetting::Instance();
    SetGameMusic(setting && setting->GetMusic());
}

void Speaker::PlayBtnClickAudio() { PlayAudio("se_btnclick"); }

void Speaker::PlayAudio(const std::string& clipname) {
    DataSetting* setting = DataSetting::Instance();
    if (setting && setting->GetGameSound()) AudioSourcePool::Instance()->PlaySound(clipname);
}

/*
 * Turns play requests into device voices: one main sound and a list of one-shots, each holding its
 * clip while it sounds. A file not yet at hand is tried again from Update, and a Play asked
 * meanwhile waits in playWhenLoaded_ until the load succeeds or fails.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Assets.h"

namespace engine {

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    AudioDevice::SetVolume(main_.voice, EffectiveVolume(1));
    // With volume_ 0.5, a one-shot of scale 0.5 goes to 0.25.
    for (auto& s : oneShots_) AudioDevice::SetVolume(s.voice, EffectiveVolume(s.scale));
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    // Needs mute_ set first, as EffectiveVolume reads it; volume_ itself is kept, so unmuting
    // restores the old level.
    SetVolume(volume_);
}

void AudioSource::SetClipFile(const std::string& file) {
    pendingFile_ = file;
    LoadPending();
}

bool AudioSource::LoadPending() {
    if (pendingFile_.empty()) return true;
    const Assets::Fetch state = Assets::FetchState(pendingFile_);
    if (state == Assets::Fetch::NotYet) return false;
    const std::string file = std::move(pendingFile_);
    // Must be empty before the Play below, which would otherwise only set playWhenLoaded_ again.
    pendingFile_.clear();
    try {
        if (state == Assets::Fetch::Failed) throw AudioError("it cannot be fetched");
        clip = AudioClip::LoadFile(file);
    } catch (const std::exception& e) {
        Log::Warning("no sound from " + file + ": " + e.what());
    }
    if (playWhenLoaded_) {
        playWhenLoaded_ = false;
        Play();
    }
    return true;
}

void AudioSource::Update() {
    if (!pendingFile_.empty()) LoadPending();
}

void AudioSource::Play() {
    AudioDevice::Stop(main_.voice);
    main_ = {};
    if (!pendingFile_.empty()) {
        playWhenLoaded_ = true;
        return;
    }
    if (!clip || !isActiveAndEnabled()) return;
    main_.clip = clip;
    main_.voice = AudioDevice::Start(*clip, loop, EffectiveVolume(1));
}

void AudioSource::Stop() {
    playWhenLoaded_ = false;
    AudioDevice::Stop(main_.voice);
    main_ = {};
    for (auto& s : oneShots_) AudioDevice::Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // Drops ended one-shots and their hold on their clips, so the list does not grow with every
    // call.
    Prune();
    Sounding s;
    s.clip = oneShot;
    s.scale = volumeScale;
    s.voice = AudioDevice::Start(*oneShot, false, EffectiveVolume(volumeScale));
    oneShots_.push_back(std::move(s));
}

bool AudioSource::isPlaying() const {
    if (AudioDevice::IsPlaying(main_.voice)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const Sounding& s) { return AudioDevice::IsPlaying(s.voice); });
}

void AudioSource::Prune() {
    std::erase_if(oneShots_, [](const Sounding& s) { return !AudioDevice::IsPlaying(s.voice); });
}

// Also cancels a Play still waiting for its file, so enabling again does not start it.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine

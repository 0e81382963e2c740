/*
 * Keeps one decoded clip and a list of the voices started from it, so that plays can overlap and
 * still be stopped together when the component is destroyed.
 */
#include "engine/audio/NativeAudioPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void NativeAudioPlayer::Load(const std::string& filePath) {
    clip_ = AudioClip::LoadFile(filePath);
    path_ = filePath;
}

void NativeAudioPlayer::Play(float volume) {
    if (!clip_) return;
    // Finished voices are dropped first, or the list would grow with every play.
    std::erase_if(voices_, [](const AudioDevice::Voice& v) { return !AudioDevice::IsPlaying(v); });
    voices_.push_back(AudioDevice::Start(*clip_, false, volume));
}

bool NativeAudioPlayer::isPlaying() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const AudioDevice::Voice& v) { return AudioDevice::IsPlaying(v); });
}

void NativeAudioPlayer::OnDestroy() {
    for (auto& v : voices_) AudioDevice::Stop(v);
    voices_.clear();
}

NativeAudioPlayer* NativeAudioManager::CreatePlayer(GameObject* owner, const std::string& filePath) {
    auto* player = owner->AddComponent<NativeAudioPlayer>();
    try {
        player->Load(filePath);
    } catch (...) {
        // Load throws after the component is already attached, so the player without a sound is
        // removed before the error goes on.
        DestroyImmediate(player);
        throw;
    }
    return player;
}

}  // namespace engine

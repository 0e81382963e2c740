#pragma once
// An audio player on an object: one clip played with Play (looping or not), plus any number of
// one-shot sounds laid over it. Disabling or destroying the player silences it.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    // The clip from a sound file, read once the file is at hand (Assets::FetchState): in the
    // browser a file not fetched yet is read on a later frame, and a Play asked meanwhile starts
    // it then (a Stop cancels that). A file that cannot be read leaves no clip, with a log line.
    void SetClipFile(const std::string& file);
    bool clipPending() const { return !pendingFile_.empty(); }

    // Plays `clip` from the start, replacing what Play started before (one-shots keep going).
    void Play();
    void Stop();  // stops the clip and every one-shot
    // Plays a clip once at volume * volumeScale without touching `clip`.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    // True while the clip or any one-shot of this player sounds.
    bool isPlaying() const;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Sounding {
        AudioDevice::Voice voice;
        AudioClipPtr clip;  // kept alive while it plays
        float scale = 1;
    };
    float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void Prune();

    // Reads the pending file when it is at hand; true when it is no longer pending.
    bool LoadPending();

    std::string pendingFile_;
    bool playWhenLoaded_ = false;
    float volume_ = 1;
    bool mute_ = false;
    Sounding main_;
    std::vector<Sounding> oneShots_;
};

}  // namespace engine

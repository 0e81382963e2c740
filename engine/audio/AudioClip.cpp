/*
 * Builds clips from sound bytes and frees their sample data. FromBytes first finds the format and
 * length without the mixer, so unknown data is refused on the silent device too, and then has the
 * mixer decode the bytes if a device is open.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/AudioDecode.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

AudioClip::~AudioClip() {
    // Voices stop before the sample data is freed, because a channel may still be playing from it.
    AudioDevice::StopClip(*this);
    if (chunk_) mixer::FreeSound(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, const std::vector<uint8_t>& bytes) {
    using namespace audio_decode;
    const Format format = Detect(bytes);
    std::optional<float> length;
    if (format == Format::Wav) length = WavLength(bytes);
    if (format == Format::Mp3) length = Mp3Length(bytes);
    if (!length) throw AudioError("not a WAV or MP3 sound: " + name);

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = *length;
    // A clip made while silent keeps a null chunk, so its voices stay timed by the clock even if a
    // device opens later.
    if (!AudioDevice::IsSilent()) {
        // The decoded length is exact; the header estimate is only for the silent device.
        std::string error;
        clip->chunk_ = mixer::LoadSound(bytes, clip->length_, error);
        if (!clip->chunk_) throw AudioError("cannot decode " + clip->name_ + ": " + error);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioError("cannot open sound file " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(path, bytes);
}

}  // namespace engine

#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>
#include <iterator>

#include "engine/audio/AudioDecode.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

AudioClip::~AudioClip() {
    AudioDevice::StopClip(*this);
    if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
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
    if (!AudioDevice::IsSilent()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) throw AudioError("cannot decode " + clip->name_ + ": " + Mix_GetError());
        clip->chunk_ = chunk;
        // The decoded length is exact; the header estimate is only for the silent device.
        int freq = 0, channels = 0;
        Uint16 format16 = 0;
        if (Mix_QuerySpec(&freq, &format16, &channels) && freq > 0 && channels > 0)
            clip->length_ = static_cast<float>(chunk->alen) /
                            static_cast<float>(freq * channels * (SDL_AUDIO_BITSIZE(format16) / 8));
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

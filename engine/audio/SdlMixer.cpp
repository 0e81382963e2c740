/*
 * Drives SDL_mixer for the engine's numbered channels. Open must succeed before sounds are loaded
 * or played, because loading converts samples to the format of the opened device. A loaded sound
 * is a Mix_Chunk passed around as a plain pointer, which the holder gives back through FreeSound.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace engine::mixer {
namespace {
// Clamps to 0..1, then scales to SDL_mixer's integer range: 0.5 * 128 gives 64, and 1.7 gives 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

bool Open(int channels, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio subsystem (") + SDL_GetError() + ")";
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The error text is copied before the calls that undo the earlier steps, since they could
        // replace it.
        error = std::string("no audio device (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(channels);
    return true;
}

void Close() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SetChannelCount(int channels) { Mix_AllocateChannels(channels); }

void* LoadSound(const std::vector<uint8_t>& bytes, float& seconds, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw over to the loader, which closes it on failure too.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format16 = 0;
    // The chunk is already in the output format, so its byte length gives the time: 176400 bytes
    // at 44100 Hz, 2 channels and 16 bits is 176400 / (44100 * 2 * 2) = 1 second.
    if (Mix_QuerySpec(&freq, &format16, &channels) && freq > 0 && channels > 0)
        seconds = static_cast<float>(chunk->alen) /
                  static_cast<float>(freq * channels * (SDL_AUDIO_BITSIZE(format16) / 8));
    return chunk;
}

void FreeSound(void* sound) { Mix_FreeChunk(static_cast<Mix_Chunk*>(sound)); }

bool Play(int channel, void* sound, bool loop, float volume, std::string& error) {
    // Set before the start, so the sound does not begin at the level the channel had before.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(sound), loop ? -1 : 0) == channel) return true;
    error = Mix_GetError();
    return false;
}

void Halt(int channel) { Mix_HaltChannel(channel); }
bool Playing(int channel) { return Mix_Playing(channel) != 0; }
void SetVolume(int channel, float volume) { Mix_Volume(channel, MixVolume(volume)); }
void SetMasterVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

}  // namespace engine::mixer

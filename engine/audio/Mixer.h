#pragma once
// The sound output under AudioDevice and AudioClip: SDL_mixer on the desktop (SdlMixer.cpp), Web
// Audio in the browser (platform/web/WebAudioMixer.cpp). Channels are numbered from 0; a sound is
// the mixer's own decoded data, held by its clip.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::mixer {

// Opens the system's output; false (with the reason) when there is none.
bool Open(int channels, std::string& error);
void Close();
void SetChannelCount(int channels);

// Decodes WAV or MP3 bytes; null (with the reason) when it cannot. `seconds` is set when the
// mixer knows the decoded length exactly.
void* LoadSound(const std::vector<uint8_t>& bytes, float& seconds, std::string& error);
void FreeSound(void* sound);

// Starts the sound on the channel (stopping what played there); false with the reason.
bool Play(int channel, void* sound, bool loop, float volume, std::string& error);
void Halt(int channel);
bool Playing(int channel);
void SetVolume(int channel, float volume);
void SetMasterVolume(float volume);

}  // namespace engine::mixer

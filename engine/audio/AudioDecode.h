#pragma once
// Sound files looked at without an audio device: which format, and how long they play. The silent device
// needs the length to tell when a sound is over.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::audio_decode {

enum class Format { Wav, Mp3, Unknown };

Format Detect(const std::vector<uint8_t>& bytes);

// Seconds of sound in a WAV file (from its chunks) or an MP3 stream (from its frame headers:
// the frame count of a Xing/Info tag when there is one, otherwise the bit rate of the first frame).
// Empty when the bytes do not read as that format.
std::optional<float> WavLength(const std::vector<uint8_t>& bytes);
std::optional<float> Mp3Length(const std::vector<uint8_t>& bytes);

}  // namespace engine::audio_decode

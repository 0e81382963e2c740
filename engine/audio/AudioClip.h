#pragma once
// A decoded sound, loaded from WAV or MP3 bytes. Clips are shared: players hold them by handle,
// and a clip that goes away stops every voice still playing it.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Decodes WAV or MP3 bytes. Throws AudioError when the bytes are neither.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, const std::vector<uint8_t>& bytes);
    // Reads and decodes a file. Throws AudioError when it cannot be read or decoded.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds

    // The device's decoded sample data; null while no real device is open.
    void* deviceData() const { return chunk_; }

private:
    AudioClip() = default;
    std::string name_;
    float length_ = 0;
    void* chunk_ = nullptr;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine

/*
 * Finds the format and playing time of a sound from its raw bytes, without decoding samples.
 * Detect looks for a RIFF/WAVE header, then for a layer III frame header after an optional ID3
 * tag. WavLength walks the chunks and gathers what it needs in whatever order they come, while
 * Mp3Length relies on the first frame, found with the same helpers Detect uses. Data that does not
 * fit gives Unknown or an empty result, not an exception.
 */
#include "engine/audio/AudioDecode.h"

#include <algorithm>
#include <cstring>

namespace engine::audio_decode {
namespace {

// The offset comes from the tag's own size and may lie past the end of the data, so callers check
// it before reading. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, which gives an offset of 267
// without a footer.
size_t SkipId3(const std::vector<uint8_t>& b) {
    if (b.size() < 10 || std::memcmp(b.data(), "ID3", 3) != 0) return 0;
    // Tag size is four 7-bit bytes, not counting the 10-byte header (and a 10-byte footer if flagged).
    size_t size = (size_t(b[6] & 0x7f) << 21) | (size_t(b[7] & 0x7f) << 14) | (size_t(b[8] & 0x7f) << 7) |
                  size_t(b[9] & 0x7f);
    size_t footer = (b[5] & 0x10) ? 10 : 0;
    return 10 + size + footer;
}

struct FrameHeader {
    int version;  // 1, 2 or 25 (MPEG 2.5)
    int bitrate;  // bits per second
    int sampleRate;
    bool mono;
    int samplesPerFrame;
};

// Needs four readable bytes at p. For example ff fb 90 00 reads as MPEG 1 layer III, rate index 9
// (128000 bits per second), 44100 Hz, not mono.
std::optional<FrameHeader> ReadHeader(const uint8_t* p) {
    if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) return std::nullopt;
    const int versionBits = (p[1] >> 3) & 3;
    const int layerBits = (p[1] >> 1) & 3;
    if (versionBits == 1 || layerBits != 1) return std::nullopt;  // reserved version, or not layer III
    static const int kRateV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRateV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int kSample[4] = {44100, 48000, 32000, 0};
    const int rateIndex = p[2] >> 4, sampleIndex = (p[2] >> 2) & 3;
    FrameHeader h;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    h.bitrate = (h.version == 1 ? kRateV1 : kRateV2)[rateIndex] * 1000;
    h.sampleRate = kSample[sampleIndex];
    // Zero entries in the tables mark indexes that give no usable rate; refusing them here keeps
    // later divisions from dividing by zero.
    if (h.bitrate == 0 || h.sampleRate == 0) return std::nullopt;
    // The table holds the MPEG 1 rates: 44100 becomes 22050 for version 2 and 11025 for 2.5.
    if (h.version == 2) h.sampleRate /= 2;
    if (h.version == 25) h.sampleRate /= 4;
    h.mono = ((p[3] >> 6) & 3) == 3;
    h.samplesPerFrame = h.version == 1 ? 1152 : 576;
    return h;
}

}  // namespace

Format Detect(const std::vector<uint8_t>& b) {
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0)
        return Format::Wav;
    const size_t at = SkipId3(b);
    if (at + 4 <= b.size() && ReadHeader(b.data() + at)) return Format::Mp3;
    return Format::Unknown;
}

std::optional<float> WavLength(const std::vector<uint8_t>& bytes) {
    if (Detect(bytes) != Format::Wav) return std::nullopt;
    // Neither reader checks bounds, so each use below must first make sure that its bytes exist.
    auto u16 = [&](size_t at) { return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    uint32_t codec = 0, rate = 0, blockAlign = 0, dataBytes = 0, factFrames = 0;
    bool haveFormat = false, haveData = false, haveFact = false;
    // Chunks after "RIFF" size "WAVE": four-character id, little-endian size, body padded to even.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            codec = u16(body);
            rate = u32(body + 4);
            blockAlign = u16(body + 12);
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "fact", 4) == 0 && size >= 4 && body + 4 <= bytes.size()) {
            factFrames = u32(body);
            haveFact = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // A file cut short still plays what it has.
            dataBytes = static_cast<uint32_t>(std::min<size_t>(size, bytes.size() - body));
            haveData = true;
        }
        // An odd body has a pad byte that its size does not count: a size of 5 moves on by 8 + 5 +
        // 1 = 14 bytes.
        at = body + size + (size & 1);
    }
    // Checked after the walk because the chunks may come in a different order; a zero rate or
    // block size would break the divisions below.
    if (!haveFormat || !haveData || rate == 0 || blockAlign == 0) return std::nullopt;
    constexpr uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xfffe;
    // Compressed data counts its frames in the "fact" chunk; plain samples by the block size.
    if (codec != kPcm && codec != kFloat && codec != kExtensible) {
        if (!haveFact) return std::nullopt;
        return static_cast<float>(factFrames) / static_cast<float>(rate);
    }
    // 176400 bytes in blocks of 4 at 44100 Hz last 1 second; the integer division drops an
    // incomplete last block.
    return static_cast<float>(dataBytes / blockAlign) / static_cast<float>(rate);
}

std::optional<float> Mp3Length(const std::vector<uint8_t>& b) {
    const size_t at = SkipId3(b);
    if (at + 4 > b.size()) return std::nullopt;
    auto h = ReadHeader(b.data() + at);
    if (!h) return std::nullopt;
    // A Xing or Info tag sits in the first frame, after the side information, and may carry the frame count.
    const size_t side = h->version == 1 ? (h->mono ? 17 : 32) : (h->mono ? 9 : 17);
    const size_t tag = at + 4 + side;
    // The 12 bytes are the tag name, the flags and the frame count, four each.
    if (tag + 12 <= b.size() &&
        (std::memcmp(b.data() + tag, "Xing", 4) == 0 || std::memcmp(b.data() + tag, "Info", 4) == 0)) {
        const uint8_t* f = b.data() + tag + 4;
        // The lowest flag bit tells whether the frame count is present.
        if (f[3] & 1) {
            const uint32_t frames = (uint32_t(f[4]) << 24) | (uint32_t(f[5]) << 16) | (uint32_t(f[6]) << 8) | f[7];
            // 1000 frames of 1152 samples at 44100 Hz last about 26.1 seconds.
            return static_cast<float>(double(frames) * h->samplesPerFrame / h->sampleRate);
        }
    }
    // Assumes that the first frame's bit rate holds throughout: 160000 bytes at 128000 bits per
    // second give 10 seconds. With a varying rate this is an estimate.
    return static_cast<float>(double(b.size() - at) * 8.0 / h->bitrate);
}

}  // namespace engine::audio_decode

#pragma once
// A PNG file is a signature and a row of chunks, each declaring its own length. stb_image makes
// room for a data chunk's declared length before it reads the bytes, so a file of a few hundred
// bytes declaring a 2 GB chunk would have it allocate 2 GB. Both image decoders walk the chunks
// first and refuse a file whose chunk claims more bytes than the file holds.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// True for a file that is not a PNG file (nothing to check) and for a PNG file whose chunks, up to
// IEND or the end of the file, each fit in the file.
inline bool PngChunksFit(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return true;
    size_t at = 8;
    while (size - at >= 12) {
        const uint32_t length = uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
        if (length > size - at - 12) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += 12 + size_t(length);
    }
    return true;
}

}  // namespace engine

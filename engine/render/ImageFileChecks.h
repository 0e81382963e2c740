#pragma once
// Checks an image file passes before stb_image decodes it, for faults of the stb version we ship
// that a file from outside can reach. Both image decoders (the engine's and the photo converter's)
// run them, so that every file goes through the same gate.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// A PNG file is a signature and a row of chunks, each declaring its own length. stb makes room for
// a data chunk's declared length before it reads the bytes, so a file of a few hundred bytes
// declaring a 2 GB chunk would have it allocate 2 GB. True for a file that is not a PNG file
// (nothing to check) and for a PNG file whose chunks, up to IEND or the file's end, each fit in it.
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

// stb's JPEG reader writes past its code table when a Huffman table declares more than 256 codes.
// The segments are walked as the reader walks them, through the scans' data as well (a progressive
// photo defines tables between its scans), and a table is read as the reader reads it, past its
// segment's end when its length says too little (bytes past the file's end count as 0, as they do
// for the reader). True for a file that is not a JPEG file, and for a JPEG file with no such table.
inline bool JpegTablesSound(const uint8_t* data, size_t size) {
    // The reader takes any number of 0xFF fill bytes before the start marker, as before any marker.
    size_t at = 0;
    while (at < size && data[at] == 0xFF) ++at;
    if (at == 0 || at >= size || data[at] != 0xD8) return true;
    ++at;
    auto get = [&](size_t i) -> size_t { return i < size ? data[i] : 0; };
    while (at + 1 < size) {
        if (data[at] != 0xFF) {  // entropy-coded data
            ++at;
            continue;
        }
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9) return true;
        const size_t length = get(at + 2) << 8 | get(at + 3);
        if (marker == 0xC4) {
            int64_t left = static_cast<int64_t>(length) - 2;
            size_t p = at + 4;
            while (left > 0) {
                size_t codes = 0;
                for (size_t i = 1; i <= 16; ++i) codes += get(p + i);
                if (codes > 256) return false;
                p += 17 + codes;
                left -= static_cast<int64_t>(17 + codes);
            }
        }
        if (length < 2) return true;  // the reader stops here with an error of its own
        at += 2 + length;
    }
    return true;
}

}  // namespace engine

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

// stb reads a GIF or a BMP cut short as far as it goes and leaves the rest of the picture black,
// so a file cut in half passes for a picture. A GIF's first frame is complete when its blocks,
// from the header through the frame's last data block and the block that ends it, are all in the
// file. True for a file that is not a GIF file.
inline bool GifFirstFrameComplete(const uint8_t* data, size_t size) {
    if (size < 6 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0)) return true;
    if (size < 13) return false;
    size_t at = 13;
    if (data[10] & 0x80) at += size_t(3) << ((data[10] & 7) + 1);  // the global colour table
    // Data blocks: a length byte and that many bytes, until a block of length 0.
    auto skipBlocks = [&](size_t& p) {
        while (p < size) {
            const size_t n = data[p];
            ++p;
            if (n == 0) return true;
            p += n;
        }
        return false;
    };
    while (at < size) {
        const uint8_t kind = data[at];
        if (kind == 0x21) {  // an extension: its label, then its data blocks
            at += 2;
            if (!skipBlocks(at)) return false;
        } else if (kind == 0x2C) {  // the first frame: descriptor, colour table, code size, data
            if (size - at < 10) return false;
            const uint8_t flags = data[at + 9];
            at += 10;
            if (flags & 0x80) at += size_t(3) << ((flags & 7) + 1);
            at += 1;  // the LZW code size
            return at <= size && skipBlocks(at);
        } else {
            return false;  // the trailer or anything else before a frame: no picture
        }
    }
    return false;
}

// A BMP file's compression: 0 plain rows, 1 and 2 run-length coded (8 and 4 bits), 3 bit fields.
// -1 for a file that is not a BMP file or too short to say.
inline int BmpCompression(const uint8_t* data, size_t size) {
    if (size < 34 || data[0] != 'B' || data[1] != 'M') return -1;
    const uint32_t headerSize = uint32_t(data[14]) | uint32_t(data[15]) << 8 | uint32_t(data[16]) << 16 | uint32_t(data[17]) << 24;
    if (headerSize < 40) return 0;  // the old header has no compression field
    return int(uint32_t(data[30]) | uint32_t(data[31]) << 8 | uint32_t(data[32]) << 16 | uint32_t(data[33]) << 24);
}

// A BMP of plain rows holds every row its header declares. True for a file that is not a BMP
// file and for a coded one (whose length its header does not tell).
inline bool BmpRowsPresent(const uint8_t* data, size_t size) {
    const int compression = BmpCompression(data, size);
    if (compression != 0 && compression != 3) return true;
    auto le32 = [&](size_t at) {
        return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 3]) << 24;
    };
    const uint32_t offset = le32(10);
    const uint32_t headerSize = le32(14);
    int64_t width = 0, height = 0, bits = 0;
    if (headerSize == 12) {  // the old header: 16-bit sides
        width = int64_t(data[18] | data[19] << 8);
        height = int64_t(data[20] | data[21] << 8);
        bits = int64_t(data[24] | data[25] << 8);
    } else {
        width = int64_t(int32_t(le32(18)));
        height = int64_t(int32_t(le32(22)));
        bits = int64_t(data[28] | data[29] << 8);
    }
    if (width < 0) width = -width;
    if (height < 0) height = -height;
    const int64_t rowBytes = (bits * width + 31) / 32 * 4;
    // Divided rather than multiplied: a header may declare sides whose product overflows.
    if (int64_t(offset) > int64_t(size)) return false;
    const int64_t room = int64_t(size) - int64_t(offset);
    return rowBytes == 0 || height <= room / rowBytes;
}

}  // namespace engine

#pragma once
// Photos the tests make themselves: a scene of soft gradients and a few hard-edged shapes (so the
// converter finds edges), encoded as PNG, JPEG, BMP or GIF (two frames, the second all green), and
// small broken files. Header-only; the encoders are the engine's copy of stb.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace testsupport {

struct TestPhoto {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Left half reddish, right half bluish, with a disc and a bar: a crop of either half is told apart
// by its colour.
inline TestPhoto MakePhoto(int width, int height) {
    TestPhoto p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &p.rgb[(static_cast<size_t>(y) * width + x) * 3];
            const bool left = x < width / 2;
            const int shade = 40 + 120 * y / height;
            px[0] = static_cast<uint8_t>(left ? 200 + shade / 4 : shade / 3);
            px[1] = static_cast<uint8_t>(shade / 2);
            px[2] = static_cast<uint8_t>(left ? shade / 3 : 200 + shade / 4);
            const int dx = x - width / 4, dy = y - height / 3, r = std::min(width, height) / 6;
            if (dx * dx + dy * dy < r * r) px[0] = 250, px[1] = 220, px[2] = 40;
            if (x > width * 5 / 8 && x < width * 7 / 8 && y > height / 2 && y < height * 5 / 8)
                px[0] = 30, px[1] = 200, px[2] = 220;
        }
    return p;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

namespace detail {
inline void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// One GIF frame of palette indexes, LZW-coded without compression: 9-bit codes, every pixel a
// literal, a clear code often enough that the code size never grows.
inline void GifFrame(std::vector<uint8_t>& out, int w, int h, const std::vector<uint8_t>& indexes) {
    const uint8_t descriptor[] = {0x2C, 0, 0, 0, 0, static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8),
                                  static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), 0};
    out.insert(out.end(), descriptor, descriptor + sizeof descriptor);
    out.push_back(8);  // minimum code size
    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int count = 0;
    auto code = [&](int c) {
        bits |= static_cast<uint32_t>(c) << count;
        count += 9;
        while (count >= 8) {
            data.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    int sinceClear = 0;
    code(256);
    for (uint8_t i : indexes) {
        if (sinceClear == 250) {
            code(256);
            sinceClear = 0;
        }
        code(i);
        ++sinceClear;
    }
    code(257);
    if (count > 0) data.push_back(static_cast<uint8_t>(bits));
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
    }
    out.push_back(0);
}
}  // namespace detail

enum class PhotoFormat { Png, Jpeg, Bmp, Gif };

inline std::vector<uint8_t> EncodePhoto(const TestPhoto& p, PhotoFormat format) {
    std::vector<uint8_t> out;
    switch (format) {
        case PhotoFormat::Png:
            stbi_write_png_to_func(detail::Append, &out, p.width, p.height, 3, p.rgb.data(), p.width * 3);
            break;
        case PhotoFormat::Jpeg:
            stbi_write_jpg_to_func(detail::Append, &out, p.width, p.height, 3, p.rgb.data(), 90);
            break;
        case PhotoFormat::Bmp:
            stbi_write_bmp_to_func(detail::Append, &out, p.width, p.height, 3, p.rgb.data());
            break;
        case PhotoFormat::Gif: {
            // A 3-3-2 palette of 256 colours; frame two is all green.
            const char header[] = "GIF89a";
            out.insert(out.end(), header, header + 6);
            const uint8_t screen[] = {static_cast<uint8_t>(p.width), static_cast<uint8_t>(p.width >> 8),
                                      static_cast<uint8_t>(p.height), static_cast<uint8_t>(p.height >> 8), 0xF7, 0, 0};
            out.insert(out.end(), screen, screen + sizeof screen);
            for (int i = 0; i < 256; ++i) {
                out.push_back(static_cast<uint8_t>((i >> 5) * 255 / 7));
                out.push_back(static_cast<uint8_t>(((i >> 2) & 7) * 255 / 7));
                out.push_back(static_cast<uint8_t>((i & 3) * 255 / 3));
            }
            std::vector<uint8_t> first, green(static_cast<size_t>(p.width) * p.height, 0x1C);
            for (size_t i = 0; i < p.rgb.size(); i += 3)
                first.push_back(static_cast<uint8_t>((p.rgb[i] >> 5) << 5 | (p.rgb[i + 1] >> 5) << 2 | p.rgb[i + 2] >> 6));
            detail::GifFrame(out, p.width, p.height, first);
            detail::GifFrame(out, p.width, p.height, green);
            out.push_back(0x3B);
            break;
        }
    }
    return out;
}

// A sound 8-bit run-length coded BMP: each row one run of a colour of its palette of grey steps.
inline std::vector<uint8_t> RunLengthBmp(int width, int height) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int left = width; left > 0; left -= 255) {
            pixels.push_back(static_cast<uint8_t>(std::min(left, 255)));
            pixels.push_back(static_cast<uint8_t>(y * 255 / std::max(1, height - 1)));
        }
        pixels.insert(pixels.end(), {0, 0});  // end of the row
    }
    pixels.insert(pixels.end(), {0, 1});  // end of the picture
    std::vector<uint8_t> out;
    auto le = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const uint32_t offset = 14 + 40 + 256 * 4;
    out.insert(out.end(), {'B', 'M'});
    le(offset + static_cast<uint32_t>(pixels.size()), 4);
    le(0, 4);
    le(offset, 4);
    le(40, 4);
    le(static_cast<uint32_t>(width), 4);
    le(static_cast<uint32_t>(height), 4);
    le(1, 2);
    le(8, 2);
    le(1, 4);  // run-length coded, 8 bits
    le(static_cast<uint32_t>(pixels.size()), 4);
    le(2835, 4);
    le(2835, 4);
    le(256, 4);
    le(0, 4);
    for (int i = 0; i < 256; ++i) le(static_cast<uint32_t>(i | i << 8 | i << 16), 4);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// A PNG header that declares width x height pixels, with a data chunk that is not worth decoding.
inline std::vector<uint8_t> PngDeclaring(uint32_t width, uint32_t height) {
    TestPhoto small = MakePhoto(40, 40);
    std::vector<uint8_t> png = EncodePhoto(small, PhotoFormat::Png);
    auto put = [&](size_t at, uint32_t v) {
        png[at] = static_cast<uint8_t>(v >> 24), png[at + 1] = static_cast<uint8_t>(v >> 16);
        png[at + 2] = static_cast<uint8_t>(v >> 8), png[at + 3] = static_cast<uint8_t>(v);
    };
    put(16, width);  // IHDR: after the 8-byte signature, length and type
    put(20, height);
    return png;
}

// The JPEG with its first Huffman table declaring 400 codes where 256 fit: stb's reader would
// write past its code table.
inline std::vector<uint8_t> WithOverfullHuffmanTable(std::vector<uint8_t> jpeg) {
    for (size_t i = 2; i + 6 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC4) {
            jpeg[i + 5] = 200, jpeg[i + 6] = 200;
            break;
        }
    return jpeg;
}

// The JPEG with its frame header declaring `width` x `height` pixels (its data stays small).
inline std::vector<uint8_t> JpegDeclaring(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
    for (size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = uint8_t(height >> 8), jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8), jpeg[i + 8] = uint8_t(width);
            break;
        }
    return jpeg;
}

}  // namespace testsupport

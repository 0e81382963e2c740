#pragma once
// JPEG files through libjpeg-turbo, on the desktop builds (the browser build has no libjpeg-turbo).
// stb's JPEG reader of the version we ship reads out of bounds and asserts on damaged scans, so
// where this header is available a JPEG never reaches stb: its size and its pixels come from
// here, and a file libjpeg-turbo refuses is damaged.
//
// Header-only so that the photo converter, which builds without the engine, shares it.
#if defined(POLY_HAVE_TURBOJPEG)
#include <turbojpeg.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

inline bool IsJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

namespace jpeg_detail {
struct Handle {
    tjhandle tj = tjInitDecompress();
    ~Handle() {
        if (tj) tjDestroy(tj);
    }
};
}  // namespace jpeg_detail

// The size a JPEG declares in its frame header; false when there is none to read.
inline bool JpegSize(const uint8_t* data, size_t size, int& width, int& height) {
    if (!IsJpeg(data, size)) return false;
    jpeg_detail::Handle h;
    int subsampling = 0, colorspace = 0, w = 0, hh = 0;
    if (!h.tj || tjDecompressHeader3(h.tj, data, static_cast<unsigned long>(size), &w, &hh, &subsampling, &colorspace) != 0)
        return false;
    if (w <= 0 || hh <= 0) return false;
    width = w;
    height = hh;
    return true;
}

// Decodes into `channels` (3: RGB, 4: RGBA, opaque) 8-bit pixels, rows top-down or bottom-up.
// A file cut short decodes with what it has (libjpeg-turbo fills the rest grey and warns), as stb
// did; a file whose size is above `maxPixels` is refused before any pixel is decoded. CMYK and
// YCCK files (print photos) come out as RGB the way stb turned them: the inks as stored by image
// editors, multiplied by their black. Returns false with `error` saying why.
inline bool DecodeJpeg(const uint8_t* data, size_t size, int channels, bool bottomUp, int64_t maxPixels, int& width,
                       int& height, std::vector<uint8_t>& pixels, std::string& error) {
    if (!IsJpeg(data, size)) {
        error = "not a JPEG file";
        return false;
    }
    jpeg_detail::Handle h;
    if (!h.tj) {
        error = "the JPEG decoder could not start";
        return false;
    }
    const auto length = static_cast<unsigned long>(size);
    int w = 0, hh = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(h.tj, data, length, &w, &hh, &subsampling, &colorspace) != 0 || w <= 0 || hh <= 0) {
        error = "the JPEG header is damaged";
        return false;
    }
    if (static_cast<int64_t>(w) * hh > maxPixels) {
        error = std::to_string(w) + " x " + std::to_string(hh) + " is above the cap of " + std::to_string(maxPixels) + " pixels";
        return false;
    }
    const bool inks = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    const int decodedChannels = inks ? 4 : channels;
    const int format = inks ? TJPF_CMYK : (channels == 4 ? TJPF_RGBA : TJPF_RGB);
    std::vector<uint8_t> decoded(static_cast<size_t>(w) * hh * decodedChannels);
    const int flags = bottomUp ? TJFLAG_BOTTOMUP : 0;
    if (tjDecompress2(h.tj, data, length, decoded.data(), w, w * decodedChannels, hh, format, flags) != 0 &&
        tjGetErrorCode(h.tj) != TJERR_WARNING) {
        error = std::string("the JPEG data is damaged (") + tjGetErrorStr2(h.tj) + ")";
        return false;
    }
    if (inks) {
        std::vector<uint8_t> out(static_cast<size_t>(w) * hh * channels);
        for (size_t i = 0, o = 0; i < decoded.size(); i += 4, o += channels) {
            const unsigned k = decoded[i + 3];
            for (int c = 0; c < 3; ++c) out[o + c] = static_cast<uint8_t>((decoded[i + c] * k + 127) / 255);
            if (channels == 4) out[o + 3] = 255;
        }
        decoded = std::move(out);
    }
    width = w;
    height = hh;
    pixels = std::move(decoded);
    return true;
}

}  // namespace engine
#endif

// lowpoly: turns a photo into a picture of the game (level JSON plus its grey
// thumbnail), or renders an existing level file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "lowpoly/LevelData.h"
#include "lowpoly/LowPolyConverter.h"
#include "lowpoly/ThumbnailRenderer.h"

namespace {

// Goes to stderr, which keeps stdout for the conversion report. The exit code is left to the
// caller: 0 when help was asked for, 2 when the photo or output path is missing.
void Usage() {
    std::fputs(
        "usage: lowpoly PHOTO -o LEVEL.json [options]\n"
        "       lowpoly --render LEVEL.json [--gray PNG] [--preview PNG]\n"
        "options:\n"
        "  --pieces N          number of pieces, 30..3000 (default 200)\n"
        "  --seed S            random seed (default 1); same seed, same picture\n"
        "  --size WxH          picture size in units (default 512x512)\n"
        "  --crop X,Y,W,H      photo region as fractions of its width/height\n"
        "  --focus CX,CY,Z     region centred at fractions CX,CY, Z times smaller than the\n"
        "                      largest region of the picture's aspect (Z >= 1)\n"
        "  --detail D          0..0.95, how much denser points sit on edges (default 0.75)\n"
        "  --gray PNG          write the 512x512 grey thumbnail\n"
        "  --preview PNG       write a colour rendition\n"
        "  --preview-size WxH  size of the colour rendition (default the picture size)\n"
        "  --outlines          draw piece outlines on the colour rendition\n"
        "  --gray-preview      draw the rendition in the pieces' grey instead\n"
        "  --timing            print the time of each step\n",
        stderr);
}

// Both numbers must be read and be positive: "640x480" passes, while "640" and "0x480" are
// refused. w and h may already be overwritten when this returns false, so callers must not go on
// to use them; both callers here throw.
bool ParseSize(const char* text, int& w, int& h) {
    return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

}  // namespace

// Parses the arguments, obtains one level by loading or converting, then writes the requested
// pictures from it. Returns 0 on success, 1 when an exception was caught and 2 when required paths
// are missing.
int main(int argc, char** argv) {
    using namespace lowpoly;
    std::string photo, output, gray, preview, render;
    // Zero stands for no --preview-size given. ParseSize refuses zero, so a size from the user
    // can't be mistaken for it.
    int previewW = 0, previewH = 0;
    bool timing = false, outlines = false, grayPreview = false;
    ConvertOptions options;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // Takes the next argument and moves i onto it, so the loop doesn't read the value
            // again as an option or photo. Call it just once per option, since each call consumes
            // an argument. An option at the very end throws, which ends in exit code 1.
            auto value = [&]() -> const char* {
                if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
                return argv[++i];
            };
            if (arg == "-o" || arg == "--out") output = value();
            else if (arg == "--pieces") options.pieces = std::atoi(value());
            else if (arg == "--seed") options.seed = static_cast<uint32_t>(std::strtoul(value(), nullptr, 10));
            else if (arg == "--size") {
                if (!ParseSize(value(), options.width, options.height)) throw std::invalid_argument("bad --size");
            } else if (arg == "--crop") {
                std::array<double, 4> c{};
                // All four fractions must parse before the crop is stored in options; "0,0,1"
                // yields three and is rejected.
                if (std::sscanf(value(), "%lf,%lf,%lf,%lf", &c[0], &c[1], &c[2], &c[3]) != 4)
                    throw std::invalid_argument("bad --crop");
                options.crop = c;
            } else if (arg == "--focus") {
                ConvertOptions::Focus f;
                if (std::sscanf(value(), "%lf,%lf,%lf", &f.cx, &f.cy, &f.zoom) != 3)
                    throw std::invalid_argument("bad --focus");
                options.focus = f;
            } else if (arg == "--detail") options.detail = static_cast<float>(std::atof(value()));
            else if (arg == "--gray") gray = value();
            else if (arg == "--preview") preview = value();
            else if (arg == "--preview-size") {
                if (!ParseSize(value(), previewW, previewH)) throw std::invalid_argument("bad --preview-size");
            } else if (arg == "--outlines") outlines = true;
            else if (arg == "--gray-preview") grayPreview = true;
            else if (arg == "--render") render = value();
            else if (arg == "--timing") timing = true;
            else if (arg == "-h" || arg == "--help") {
                Usage();
                // Help ends the run as soon as it is reached: later arguments are not looked at
                // and no file is read or written.
                return 0;
            } else if (!arg.empty() && arg[0] == '-') throw std::invalid_argument("unknown option " + arg);
            else if (photo.empty()) photo = arg;
            else throw std::invalid_argument("more than one photo given");
        }
        LevelData level;
        // --render takes precedence: a photo, an output path and the conversion options may also
        // be given, but they have no effect on this branch.
        if (!render.empty()) {
            level = LevelData::Load(render);
        } else {
            if (photo.empty() || output.empty()) {
                Usage();
                return 2;
            }
            const RgbImage image = RgbImage::Load(photo);
            const ConvertResult result = LowPolyConverter::Convert(image, options);
            level = result.level;
            // Saved before any picture is drawn, so if the rendering below throws, the level file
            // has already been written.
            level.Save(output);
            std::printf("%s: %zu pieces from %d triangles, %zu colours, %.1f ms\n", output.c_str(),
                        level.pieces.size(), result.triangles, level.palette.size(), result.timings.total);
            if (timing) {
                const ConvertTimings& t = result.timings;
                std::printf("  photo %dx%d: resize %.1f, analyse %.1f, sample %.1f, triangulate %.1f, colour %.1f, "
                            "join %.1f ms\n",
                            image.width(), image.height(), t.resize, t.analyse, t.sample, t.triangulate, t.colour,
                            t.merge);
            }
        }
        // Both branches meet here, so a loaded level and a freshly converted one are drawn the
        // same way. The two pictures are independent; either, both or neither may be requested.
        if (!gray.empty()) ThumbnailRenderer::Gray(level).SavePng(gray);
        if (!preview.empty()) {
            int w = previewW, h = previewH;
            // Without an explicit size the preview takes the level's own, which makes the scale in
            // Colour 1. A level listing fewer than two dimensions falls back to 512x512, the same
            // default Colour uses.
            if (w == 0) {
                w = level.size.size() >= 2 ? level.size[0] : 512;
                h = level.size.size() >= 2 ? level.size[1] : 512;
            }
            ThumbnailRenderer::Colour(level, w, h, outlines, grayPreview).SavePng(preview);
        }
    } catch (const std::exception& e) {
        // Bad options, unreadable photos and unknown colour keys all arrive here as exceptions and
        // become one line on stderr.
        std::fprintf(stderr, "lowpoly: %s\n", e.what());
        return 1;
    }
    return 0;
}

#pragma once
// A photo becomes one of the player's own pictures: decoded, cut to a square (the frame the player
// chose, else the centred square), turned into pieces by the converter, drawn as grey and colour
// thumbnails, written to the data folder and listed. The heavy part runs as an engine job; the
// listing happens on the main thread once every file is in place, so a failure or a cancel leaves
// nothing listed and no file behind.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Jobs.h"
#include "photo/OwnPictures.h"

struct PhotoDifficulty {
    const char* label;
    int pieces;
};

struct PhotoRequest {
    std::string path;
    int pieces = 250;
    // The square to use as fractions of the photo's width and height (x, y, w, h); the centred
    // square when empty.
    std::optional<std::array<double, 4>> crop;
};

class PhotoImport {
public:
    static constexpr std::array<PhotoDifficulty, 5> kDifficulties{{
        {"Easy", 100}, {"Medium", 250}, {"Hard", 500}, {"Expert", 1000}, {"Master", 2000}}};

    struct Made {
        OwnPicture picture;
        std::vector<uint8_t> grayPng;
    };

    // Everything but the listing, on the calling thread: throws PhotoError for a photo that cannot
    // be used or a data folder that cannot take the files (what was written is deleted again),
    // std::invalid_argument for a piece count or crop out of range, and whatever `progress` throws
    // (engine::JobCancelled), also after deleting what was written.
    static Made Make(const PhotoRequest& request, const std::string& name, engine::JobProgress* progress);

    // Make as a job under a new name. On the main thread: `done` once the picture is listed (its
    // grey thumbnail is then in the texture pool), `failed` with the sentence for the player, or
    // `cancelled`.
    static engine::JobHandle Start(const PhotoRequest& request, std::function<void(const OwnPicture&)> done,
                                   std::function<void(const std::string&)> failed, std::function<void()> cancelled);

    // Make and list on the calling thread (the command line's import). Throws like Make.
    static OwnPicture ImportNow(const PhotoRequest& request);

    // Lists a made picture and puts its grey thumbnail in the texture pool.
    static void List(const Made& made);
};

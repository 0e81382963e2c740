/*
 * Turns a photo file into a level and two thumbnails on disk, then into an entry of the own
 * pictures. Make does the slow part and touches neither the record nor the texture pool, so it can
 * run as a job; List does the rest after it. Start joins the two through job callbacks, and
 * ImportNow calls them one after the other. Until List runs the files have no entry, so the
 * failure and cancel paths only have files to delete.
 */
#include "photo/PhotoImport.h"

#include <chrono>
#include <stdexcept>

#include "common/TexturePool.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "lowpoly/LowPolyConverter.h"
#include "lowpoly/ThumbnailRenderer.h"
#include "photo/PhotoDecoder.h"
#include "photo/PhotoError.h"

namespace {

const char* kCannotSave = "photo.error.cannotSave";

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Fractions of the photo that cover a square of its pixels, or std::invalid_argument.
std::array<double, 4> SquareCrop(const std::array<double, 4>& c, int width, int height) {
    const double w = c[2] * width, h = c[3] * height;
    // Written as a negated "all hold" so that a NaN fraction, which fails every comparison, is
    // refused too. The 0.0001 above 1 allows for rounding in the fractions.
    if (!(c[0] >= 0 && c[1] >= 0 && w >= 1 && h >= 1 && c[0] + c[2] <= 1.0001 && c[1] + c[3] <= 1.0001))
        throw std::invalid_argument("the crop square must lie inside the photo");
    // A frame dragged on a preview is a pixel or two off square: the smaller side wins.
    const double side = std::min(w, h);
    // The top left corner stays and the longer side is cut. On a 4000 x 3000 photo, a width of 0.5
    // and a height of 0.66 are 2000 and 1980 pixels; the side becomes 1980, giving 0.495 and 0.66.
    return {c[0], c[1], side / width, side / height};
}

}  // namespace

PhotoImport::Made PhotoImport::Make(const PhotoRequest& request, const std::string& name,
                                    engine::JobProgress* progress) {
    // Each report is also a point where a cancel can throw out of Make, so where it is called
    // decides what has to be cleaned up. Without a progress object it does nothing.
    auto report = [progress](float share) {
        if (progress) {
            progress->Report(share);
            progress->Check();
        }
    };
    if (!OwnPictures::IsOwnName(name)) throw std::invalid_argument("not a name for an own picture: " + name);
    if (request.pieces < lowpoly::ConvertOptions::kMinPieces || request.pieces > lowpoly::ConvertOptions::kMaxPieces)
        throw std::invalid_argument("pieces must be between 30 and 3000");
    report(0.0f);
    const lowpoly::RgbImage photo = PhotoDecoder::Load(request.path);
    report(0.2f);

    lowpoly::ConvertOptions options;
    options.pieces = request.pieces;
    options.seed = 1;
    if (request.crop) options.crop = SquareCrop(*request.crop, photo.width(), photo.height());
    // Maps the converter's 0 to 1 onto 0.2 to 0.85 of the whole, so its halfway point shows as
    // 0.525. A cancel can throw from here through the converter.
    options.progress = [&](float share) { report(0.2f + 0.65f * share); };
    lowpoly::ConvertResult converted = lowpoly::LowPolyConverter::Convert(photo, options);

    Made made;
    // Records the number of pieces the level really has, not the number requested.
    made.picture = {name, static_cast<int32_t>(converted.level.pieces.size()), Now()};
    made.grayPng = lowpoly::ThumbnailRenderer::Gray(converted.level).EncodePng();
    const auto colourPng = lowpoly::ThumbnailRenderer::Colour(converted.level, lowpoly::ThumbnailRenderer::kThumbnailSize,
                                                              lowpoly::ThumbnailRenderer::kThumbnailSize)
                               .EncodePng();
    const std::string levelText = converted.level.ToJson();
    // The last cancel point before the first write: levels and images are still in memory only, so
    // nothing needs deleting if it throws.
    report(0.9f);

    // Each file goes to a temporary name and is renamed into place; the level file comes last, as
    // a picture counts as there only with it.
    try {
        for (const std::string& path : {OwnPictures::GrayPath(name), OwnPictures::ColourPath(name),
                                        OwnPictures::LevelPath(name)})
            engine::Files::CreateFolder(path.substr(0, path.rfind('/')));
        engine::Files::WriteBytes(OwnPictures::GrayPath(name), made.grayPng);
        engine::Files::WriteBytes(OwnPictures::ColourPath(name), colourPng);
        engine::Files::WriteText(OwnPictures::LevelPath(name), levelText);
    } catch (const std::exception& e) {
        // The cause goes to the log only, since the error thrown below carries just the general
        // text for the player.
        engine::Log::Warning(std::string("own picture not saved: ") + e.what());
        OwnPictures::DeleteFiles(name);
        throw PhotoError(PhotoError::Kind::CannotSave, kCannotSave);
    }
    try {
        // Kept out of the try above, which would turn a std::exception thrown here into
        // CannotSave. The files are complete by now, so they are deleted and the exception passes
        // on unchanged.
        report(1.0f);
    } catch (...) {
        OwnPictures::DeleteFiles(name);
        throw;
    }
    return made;
}

void PhotoImport::List(const Made& made) {
    OwnPictures::Add(made.picture);
    try {
        TexturePool::Instance()->AddTexture(made.picture.name, engine::Texture::FromPngBytes(made.grayPng));
    } catch (const std::exception& e) {
        // The lists find the thumbnail in the data folder as well.
        engine::Log::Warning(std::string("own picture thumbnail not pooled: ") + e.what());
    }
    engine::Log::Info("own picture " + made.picture.name + " made with " + std::to_string(made.picture.pieces) +
                      " pieces");
}

engine::JobHandle PhotoImport::Start(const PhotoRequest& request, std::function<void(const OwnPicture&)> done,
                                     std::function<void(const std::string&)> failed,
                                     std::function<void()> cancelled) {
    // The name is chosen before the job starts, so the failed and cancelled callbacks know which
    // files to delete. The callbacks hold copies of it, as Start returns without waiting for them.
    const std::string name = OwnPictures::NewName();
    return engine::Jobs::Run<Made>(
        [request, name](engine::JobProgress& progress) { return Make(request, name, &progress); },
        [done](Made& made) {
            List(made);
            if (done) done(made.picture);
        },
        [failed, name](const std::string& message) {
            OwnPictures::DeleteFiles(name);
            if (failed) failed(message);
        },
        [cancelled, name] {
            // The work may have finished its files just before the cancel was seen.
            OwnPictures::DeleteFiles(name);
            if (cancelled) cancelled();
        });
}

OwnPicture PhotoImport::ImportNow(const PhotoRequest& request) {
    // With no progress object there is no cancel point. If Make throws, List is not reached and
    // the caller gets the exception.
    const Made made = Make(request, OwnPictures::NewName(), nullptr);
    List(made);
    return made.picture;
}

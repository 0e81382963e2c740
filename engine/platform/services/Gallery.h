#pragma once
// The phone's photo gallery and the storage permission it needs on some phones. Saving puts PNG
// bytes into a named album of the gallery; the caller picks the file name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Gallery {
public:
    virtual ~Gallery() = default;
    // Whether the app may write to the shared storage now.
    virtual bool HasStoragePermission() = 0;
    // Asks the player; `answer` runs (maybe later) with true when allowed.
    virtual void RequestStoragePermission(std::function<void(bool allowed)> answer) = 0;
    // True when the picture was written. Album and file name must be plain names (no folders);
    // anything else is refused.
    virtual bool SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                           const std::string& fileName) = 0;

    // Where an album's pictures end up, as the player would look for them ("Gallery/album" on a
    // phone, the folder on a desktop).
    virtual std::string AlbumLocation(const std::string& album) const { return "Gallery/" + album; }

    // A plain file or folder name: not empty, not "." or "..", no slash, backslash or control
    // characters.
    static bool IsPlainName(const std::string& name);

    static Gallery& Current();  // the desktop gallery until something else is installed
    static void SetCurrent(std::unique_ptr<Gallery> gallery);
};

// The desktop: the user's pictures folder ($XDG_PICTURES_DIR, else ~/Pictures), one sub-folder per
// album. The desktop never asks for permission.
class DesktopGallery : public Gallery {
public:
    explicit DesktopGallery(std::string picturesFolder = {});
    bool HasStoragePermission() override { return true; }
    void RequestStoragePermission(std::function<void(bool)> answer) override {
        if (answer) answer(true);
    }
    bool SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                   const std::string& fileName) override;
    const std::string& picturesFolder() const { return folder_; }
    // The album's folder, with the home folder written as "~".
    std::string AlbumLocation(const std::string& album) const override;

private:
    std::string folder_;
};

}  // namespace engine

#pragma once
// Where the player's photos come from. On the desktop the game lists the image files of the
// player's pictures folder ($XDG_PICTURES_DIR, else ~/Pictures) and downloads folder
// ($XDG_DOWNLOAD_DIR, else ~/Downloads) in a picker of its own; a phone has a picker of the
// platform instead, which the game hands the choice to (`HasSystemPicker`, `PickWithSystem`).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PhotoCandidate {
    std::string path;
    std::string label;     // the file name, for the player's eyes only
    int64_t modified = 0;  // Unix seconds
};

class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;
    // The photos to offer, newest first, at most `limit`.
    virtual std::vector<PhotoCandidate> Candidates(size_t limit = 200) = 0;
    // True where the platform shows its own picker; the game then calls PickWithSystem.
    virtual bool HasSystemPicker() const { return false; }
    // The platform's picker; `done` gets the chosen file, or nothing when the player backed out.
    virtual void PickWithSystem(std::function<void(std::optional<std::string>)> done) {
        if (done) done(std::nullopt);
    }

    static PhotoPicker& Current();  // the desktop picker until something else is installed
    static void SetCurrent(std::unique_ptr<PhotoPicker> picker);
};

// The desktop: image files (by their extension: png, jpg, jpeg, bmp, gif) directly in the given
// folders; by default the pictures and downloads folders above. A missing folder offers nothing.
class DesktopPhotoPicker : public PhotoPicker {
public:
    explicit DesktopPhotoPicker(std::vector<std::string> folders = {});
    std::vector<PhotoCandidate> Candidates(size_t limit = 200) override;
    const std::vector<std::string>& folders() const { return folders_; }

    static std::vector<std::string> DefaultFolders();

private:
    std::vector<std::string> folders_;
};

}  // namespace engine

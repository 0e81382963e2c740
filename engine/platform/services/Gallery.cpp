/*
 * Writes pictures into album folders below one pictures folder, and holds the gallery in use in a
 * single slot. Current fills an empty slot with the desktop gallery; SetCurrent destroys the
 * previous one, so a reference taken from Current must not be kept across it.
 */
#include "engine/platform/services/Gallery.h"

#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {
std::unique_ptr<Gallery>& Slot() {
    static std::unique_ptr<Gallery> current;
    return current;
}

std::string DefaultPicturesFolder() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures";
    return {};
}
}  // namespace

bool Gallery::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Read as unsigned so that the bytes of UTF-8 letters, 0x80 and up, pass instead of comparing
    // as negative.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

Gallery& Gallery::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DesktopGallery>();
    return *slot;
}

void Gallery::SetCurrent(std::unique_ptr<Gallery> gallery) {
    Slot() = std::move(gallery);
}

DesktopGallery::DesktopGallery(std::string picturesFolder)
    : folder_(picturesFolder.empty() ? DefaultPicturesFolder() : std::move(picturesFolder)) {}

std::string DesktopGallery::AlbumLocation(const std::string& album) const {
    std::string dir = folder_ + "/" + album;
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::string h = home;
        // The slash check keeps a longer sibling apart: with HOME /home/u, /home/u/Pictures/Trips
        // becomes ~/Pictures/Trips, while /home/user2/Trips stays as it is.
        if (dir.size() > h.size() && dir.compare(0, h.size(), h) == 0 && dir[h.size()] == '/')
            dir = "~" + dir.substr(h.size());
    }
    return dir;
}

bool DesktopGallery::SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                               const std::string& fileName) {
    // Both names are checked before they are joined, so neither can add a folder level or climb
    // out with "..".
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        Log::Warning("Gallery: refused to save under '" + album + "/" + fileName + "'");
        return false;
    }
    // With an empty folder the album Trips would become /Trips, at the root of the disk.
    if (folder_.empty()) {
        Log::Error("Gallery: no pictures folder");
        return false;
    }
    try {
        const std::string dir = folder_ + "/" + album;
        Files::CreateFolder(dir);
        Files::WriteBytes(dir + "/" + fileName, png);
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Gallery: ") + e.what());
        return false;
    }
}

}  // namespace engine

/*
 * Lists the image files of a few folders for the game's own picker, newest first and cut to a
 * limit, and holds the picker in use in one slot. Filesystem errors are taken as error codes, so a
 * folder that cannot be read ends only its own listing.
 */
#include "engine/platform/services/PhotoPicker.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/StaticResets.h"

namespace engine {

namespace {

std::unique_ptr<PhotoPicker>& Slot() {
    static std::unique_ptr<PhotoPicker> picker;
    return picker;
}

// Runs during static initialization; the comma expression only supplies a value for the constant.
// The registered reset empties the slot, and the next Current makes a new desktop picker.
const bool kRegistered = (StaticResets::Add([] { Slot().reset(); }), true);

// An empty variable counts as unset. With no HOME either, the result is empty and DefaultFolders
// leaves it out.
std::string FromEnv(const char* variable, const char* underHome) {
    if (const char* v = std::getenv(variable); v && *v) return v;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/" + underHome;
    return {};
}

bool IsImageName(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // Lower-cased so that .JPG matches; the cast is needed because tolower is undefined for
    // negative char values.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp" || ext == ".gif";
}

}  // namespace

PhotoPicker& PhotoPicker::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopPhotoPicker>();
    return *Slot();
}

void PhotoPicker::SetCurrent(std::unique_ptr<PhotoPicker> picker) { Slot() = std::move(picker); }

std::vector<std::string> DesktopPhotoPicker::DefaultFolders() {
    std::vector<std::string> folders;
    // If both variables name the same folder it is kept once, or each photo would be offered
    // twice.
    for (const std::string& f : {FromEnv("XDG_PICTURES_DIR", "Pictures"), FromEnv("XDG_DOWNLOAD_DIR", "Downloads")})
        if (!f.empty() && std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
    return folders;
}

DesktopPhotoPicker::DesktopPhotoPicker(std::vector<std::string> folders)
    : folders_(folders.empty() ? DefaultFolders() : std::move(folders)) {}

std::vector<PhotoCandidate> DesktopPhotoPicker::Candidates(size_t limit) {
    namespace fs = std::filesystem;
    std::vector<PhotoCandidate> found;
    for (const std::string& folder : folders_) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            // Kept apart from ec, which ends the loop: one unreadable file must not stop the rest
            // of the folder.
            std::error_code fileEc;
            if (!it->is_regular_file(fileEc) || !IsImageName(it->path())) continue;
            const auto time = fs::last_write_time(it->path(), fileEc);
            // The file clock's epoch is its own: the age of the file counts from now.
            const auto age = fs::file_time_type::clock::now() - time;
            // At Unix time 1000 a file written 60 seconds ago has an age of 60 and gets 940.
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                (std::chrono::system_clock::now() - age).time_since_epoch());
            // A file whose time cannot be read is still offered, with time 0.
            found.push_back({it->path().string(), it->path().filename().string(), fileEc ? int64_t{0} : static_cast<int64_t>(seconds.count())});
        }
    }
    std::sort(found.begin(), found.end(), [](const PhotoCandidate& a, const PhotoCandidate& b) {
        // Equal times fall back to the path, so the order does not depend on how the folder was
        // read.
        return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
    });
    // Cut only after sorting, so the oldest photos are the ones dropped.
    if (found.size() > limit) found.resize(limit);
    return found;
}

}  // namespace engine

/*
 * Turns resource names into real files by trying each asset folder with each extension, and lists
 * what those folders hold. The existence check and the readers share one lookup, so they agree on
 * which file wins, and Files then does the reading. Names with a root or a ".." are dropped before
 * the disk is touched. A replaceable fetcher, shared by the whole process, answers whether a file
 * can be read yet.
 */
#include "engine/io/Assets.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "engine/core/StaticResets.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// A resource path must stay inside the asset folders: no root, no "..".
std::optional<fs::path> SafeRelative(const std::string& path) {
    fs::path p(path);
    if (p.has_root_path()) return std::nullopt;
    // Whole components are compared, so "Level/../x" is refused while "Level/a..b" passes.
    for (const auto& part : p)
        if (part == "..") return std::nullopt;
    return p;
}

}  // namespace

const Assets::Extensions& Assets::DefaultExtensions() {
    static const Extensions exts = {"",     ".json", ".txt", ".csv", ".bytes", ".db", ".png",
                                    ".jpg", ".jpeg", ".wav", ".ogg", ".mp3",   ".ttf"};
    return exts;
}

const Assets::Extensions& Assets::ImageExtensions() {
    static const Extensions exts = {".png", ".jpg", ".jpeg"};
    return exts;
}

std::string Assets::ResolvePath(const std::string& path, const Extensions& exts) {
    auto rel = SafeRelative(path);
    // An empty path would otherwise turn into the folder plus a bare extension and could match a
    // file named just ".json".
    if (!rel || path.empty()) return {};
    // Folders are the outer loop, so an overlay's pic.png wins over the root's pic.json although
    // .json comes earlier in the list.
    for (const auto& dir : Paths::assetSearchPath()) {
        fs::path base = fs::path(dir) / *rel;
        for (const auto& ext : exts) {
            fs::path candidate = base;
            // Appends to the name and replaces nothing: "a.b" with ".png" gives "a.b.png".
            candidate += ext;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return {};
}

bool Assets::Exists(const std::string& path, const Extensions& exts) {
    return !ResolvePath(path, exts).empty();
}

std::string Assets::ReadText(const std::string& path, const Extensions& exts) {
    std::string file = ResolvePath(path, exts);
    if (file.empty()) throw std::runtime_error("asset not found: " + path);
    return Files::ReadText(file);
}

std::vector<uint8_t> Assets::ReadBytes(const std::string& path, const Extensions& exts) {
    std::string file = ResolvePath(path, exts);
    if (file.empty()) throw std::runtime_error("asset not found: " + path);
    return Files::ReadBytes(file);
}

std::optional<std::string> Assets::TryReadText(const std::string& path, const Extensions& exts) {
    std::string file = ResolvePath(path, exts);
    // Only a failed lookup gives nullopt; a file that is found but cannot be read still throws
    // from Files.
    if (file.empty()) return std::nullopt;
    return Files::ReadText(file);
}

std::vector<std::string> Assets::ListFolder(const std::string& folder, const Extensions& exts) {
    std::set<std::string> names;
    auto rel = SafeRelative(folder);
    if (!rel) return {};
    for (const auto& dir : Paths::assetSearchPath()) {
        std::error_code ec;
        // A folder that cannot be opened sets ec, which skips the loop and moves on to the next
        // asset folder.
        fs::directory_iterator it(fs::path(dir) / *rel, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const fs::path& p = it->path();
            std::string ext = p.extension().string();
            if (!exts.empty() && std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
            names.insert(p.stem().string());
        }
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> Assets::ListSubfolders(const std::string& folder) {
    std::set<std::string> names;
    auto rel = SafeRelative(folder);
    if (!rel) return {};
    for (const auto& dir : Paths::assetSearchPath()) {
        std::error_code ec;
        fs::directory_iterator it(fs::path(dir) / *rel, ec), end;
        for (; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec)) names.insert(it->path().filename().string());
    }
    return {names.begin(), names.end()};
}

namespace {

Assets::Fetcher& FetcherSlot() {
    // Built on first use, so it exists whenever static initialisation elsewhere reaches for it.
    static Assets::Fetcher fetcher;
    return fetcher;
}

const bool kFetcherReset = (StaticResets::Add([] { FetcherSlot() = nullptr; }), true);

}  // namespace

Assets::Fetch Assets::FetchState(const std::string& file) {
    // With no fetcher set the answer is Ready without a look at the disk.
    return FetcherSlot() ? FetcherSlot()(file) : Fetch::Ready;
}

void Assets::SetFetcher(Fetcher fetcher) { FetcherSlot() = std::move(fetcher); }

}  // namespace engine

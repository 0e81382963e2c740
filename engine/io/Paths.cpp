#include "engine/io/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/StaticResets.h"

namespace fs = std::filesystem;

#ifndef POLY_APP_NAME
#define POLY_APP_NAME "app"
#endif

namespace engine {
namespace {

struct State {
    std::string appName = POLY_APP_NAME;
    std::string dataPath;  // empty: the default, worked out on first use
    bool dataPathReady = false;
    std::string assetRoot;              // empty: the default
    std::vector<std::string> overlays;  // in the order they were added
};

State& S() {
    static State s;
    return s;
}

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / S().appName).string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("no data folder: neither XDG_DATA_HOME nor HOME is set");
    return (fs::path(home) / ".local" / "share" / S().appName).string();
}

// Each test starts from the default folders (the harness then points them at its own).
const bool kRegistered = (StaticResets::Add([] { Paths::ResetForTests(); }), true);

}  // namespace

void Paths::SetAppName(const std::string& name) {
    S().appName = name;
}
std::string Paths::appName() {
    return S().appName;
}

// The data folder is kept absolute, resolved once against the working folder of the start:
// the file URLs built from it, and a later change of working folder, must not move it.
static std::string Absolute(const std::string& dir) {
    std::error_code ec;
    const fs::path full = fs::absolute(dir, ec);
    std::string out = ec ? dir : full.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

void Paths::SetPersistentDataPath(const std::string& dir) {
    S().dataPath = dir.empty() ? dir : Absolute(dir);
    S().dataPathReady = false;
}

std::string Paths::persistentDataPath() {
    auto& s = S();
    if (s.dataPath.empty()) s.dataPath = Absolute(DefaultDataPath());
    if (!s.dataPathReady) {
        std::error_code ec;
        fs::create_directories(s.dataPath, ec);
        if (!fs::is_directory(s.dataPath))
            throw std::runtime_error("cannot create the data folder " + s.dataPath +
                                     (ec ? ": " + ec.message() : std::string()));
        s.dataPathReady = true;
    }
    return s.dataPath;
}

void Paths::SetAssetRoot(const std::string& dir) {
    S().assetRoot = dir;
}

std::string Paths::assetRoot() {
    if (!S().assetRoot.empty()) return S().assetRoot;
    std::error_code ec;
#if defined(POLY_ASSET_DIR_FROM_PROGRAM) && !defined(__EMSCRIPTEN__)
    // An installed program takes the assets installed with it, wherever the tree was put.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = (program.parent_path() / POLY_ASSET_DIR_FROM_PROGRAM).lexically_normal();
        if (fs::is_directory(beside, ec)) return beside.string();
    }
#endif
    // Running from the build tree: the source's assets.
    if (fs::is_directory(POLY_ASSET_DIR_SOURCE, ec)) return POLY_ASSET_DIR_SOURCE;
    return POLY_ASSET_DIR_INSTALLED;
}

void Paths::AddAssetOverlay(const std::string& dir) {
    S().overlays.push_back(dir);
}
void Paths::ClearAssetOverlays() {
    S().overlays.clear();
}

std::vector<std::string> Paths::assetSearchPath() {
    std::vector<std::string> out(S().overlays.rbegin(), S().overlays.rend());
    out.push_back(assetRoot());
    return out;
}

void Paths::ResetForTests() {
    S() = State{};
}

}  // namespace engine

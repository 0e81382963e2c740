#pragma once
// Where the app keeps its files: the writable data folder and the read-only asset folders.
#include <string>
#include <vector>

namespace engine {

class Paths {
public:
    // Names the default data folder ($XDG_DATA_HOME/<name>, else ~/.local/share/<name>).
    static void SetAppName(const std::string& name);
    static std::string appName();

    // The writable data folder (--data-dir). Created on first use; throws std::runtime_error when
    // it cannot be created.
    static void SetPersistentDataPath(const std::string& dir);
    static std::string persistentDataPath();

    // The shipped, read-only asset folder: the source tree's assets/ when it exists (running from
    // a build), else the installed copy. SetAssetRoot replaces it.
    static void SetAssetRoot(const std::string& dir);
    static std::string assetRoot();
    // Overlay folders (--assets DIR) are searched before the root; the last one added comes first.
    static void AddAssetOverlay(const std::string& dir);
    static void ClearAssetOverlays();
    // Every asset folder in search order: overlays, then the root.
    static std::vector<std::string> assetSearchPath();

    // Back to the defaults (tests).
    static void ResetForTests();
};

}  // namespace engine

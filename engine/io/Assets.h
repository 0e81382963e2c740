#pragma once
// Shipped resources by path without extension: "Level/json/pic1" finds Level/json/pic1.json in the
// first asset folder (overlays, then the root) that has it. Paths are relative to the asset
// folders; absolute paths and ".." never leave them (they are simply not found).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Assets {
public:
    using Extensions = std::vector<std::string>;
    // What a bare resource name is tried with, in order: the name as given, then text and data
    // (.json .txt .csv .bytes .db), images (.png .jpg .jpeg), sounds (.wav .ogg .mp3), fonts (.ttf).
    static const Extensions& DefaultExtensions();
    static const Extensions& ImageExtensions();

    // Full path of the first match, or empty when there is none.
    static std::string ResolvePath(const std::string& path, const Extensions& exts = DefaultExtensions());
    static bool Exists(const std::string& path, const Extensions& exts = DefaultExtensions());

    // Throw std::runtime_error when the resource is missing or unreadable.
    static std::string ReadText(const std::string& path, const Extensions& exts = DefaultExtensions());
    static std::vector<uint8_t> ReadBytes(const std::string& path,
                                          const Extensions& exts = DefaultExtensions());
    // nullopt when missing.
    static std::optional<std::string> TryReadText(const std::string& path,
                                                  const Extensions& exts = DefaultExtensions());

    // Names (without extension) of the files directly in `folder` whose extension is one of
    // `exts` (every file when empty), merged over all asset folders, sorted, each name once.
    static std::vector<std::string> ListFolder(const std::string& folder,
                                               const Extensions& exts = ImageExtensions());
    // Names of the folders directly in `folder`, merged over all asset folders, sorted, each once.
    static std::vector<std::string> ListSubfolders(const std::string& folder);
};

}  // namespace engine

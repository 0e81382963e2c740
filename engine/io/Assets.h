#pragma once
// Shipped resources by path without extension: "Level/json/pic1" finds Level/json/pic1.json in the
// first asset folder (overlays, then the root) that has it. Paths are relative to the asset
// folders; absolute paths and ".." never leave them (they are simply not found).
#include <cstdint>
#include <functional>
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

    // Whether a found file (a ResolvePath result) is at hand to read without waiting. Where files
    // come over the network as they are wanted (the browser build), one that is not in yet answers
    // NotYet and the ask lets the page fetch it; the caller asks again on a later frame. On the
    // desktop every file is at hand.
    enum class Fetch { Ready, NotYet, Failed };
    using Fetcher = std::function<Fetch(const std::string& file)>;
    static Fetch FetchState(const std::string& file);
    // Null brings back the desktop's answer.
    static void SetFetcher(Fetcher fetcher);
};

}  // namespace engine

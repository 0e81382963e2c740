#pragma once
// Small file helpers for the data folder. Paths are full paths (callers start from
// Paths::persistentDataPath()). Failures throw std::runtime_error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    static bool Exists(const std::string& path);  // a regular file
    static bool FolderExists(const std::string& path);
    static std::string ReadText(const std::string& path);
    static std::vector<uint8_t> ReadBytes(const std::string& path);
    // Writes a temporary file next to the target and renames it over the target, so a reader
    // (or the next start after a crash) sees either the old or the new content, never half.
    static void WriteText(const std::string& path, std::string_view text);
    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    // Throws when `to` already exists.
    static void Copy(const std::string& from, const std::string& to);
    // False when there was nothing to delete.
    static bool Delete(const std::string& path);
    // Creates the folder and its parents; nothing when it exists.
    static void CreateFolder(const std::string& path);
    // Names (with extension) of the files directly in a folder, sorted; empty when it is missing.
    static std::vector<std::string> ListFiles(const std::string& folder);
};

}  // namespace engine

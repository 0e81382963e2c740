/*
 * Gives a data folder a lasting random id: the stored one is read and checked, a new one replaces
 * it when unusable, and the result goes to both Application and the caller.
 */
#include "engine/io/DeviceId.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// A missing or empty file leaves an empty string, which fails the length test and so leads to a
// new id.
bool LooksLikeId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewId() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Each draw yields eight digits, lowest nibble first: 0x1234abcd is appended as
        // "dcba4321".
        const unsigned v = device();
        for (int k = 0; k < 8; ++k) id += hex[(v >> (k * 4)) & 0xF];
    }
    return id;
}
}  // namespace

std::string DeviceId::LoadOrCreate(const std::string& folder) {
    const std::string path = (std::filesystem::path(folder) / FILE_NAME).string();
    std::string id;
    {
        std::ifstream in(path);
        if (in) std::getline(in, id);
    }
    if (!LooksLikeId(id)) {
        id = NewId();
        std::ofstream out(path, std::ios::trunc);
        out << id << "\n";
        if (!out) Log::Warning("DeviceId: cannot write " + path + "; the id lasts for this run only");
    }
    Application::SetDeviceUniqueIdentifier(id);
    return id;
}

}  // namespace engine

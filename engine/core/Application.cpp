/*
 * Turns platform kinds into names and back, and picks the device id from the one that was set or
 * the one the machine has.
 */
#include "engine/core/Application.h"

#include <fstream>

namespace engine {

const char* Application::PlatformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "android";
        case PlatformKind::IOS: return "ios";
        default: return "other";
    }
}

// The match is exact and case-sensitive; on an unknown name `out` keeps its old value.
bool Application::ParsePlatform(const std::string& text, PlatformKind& out) {
    if (text == "android") out = PlatformKind::Android;
    else if (text == "ios") out = PlatformKind::IOS;
    else if (text == "other") out = PlatformKind::Other;
    else return false;
    return true;
}

const std::string& Application::deviceUniqueIdentifier() {
    // An id set later still wins, because the machine id is cached apart from it and read just
    // once.
    if (!deviceId_.empty()) return deviceId_;
    // The machine id stands in for the phone's device id.
    static std::string id = [] {
        std::ifstream in("/etc/machine-id");
        std::string s;
        if (in) std::getline(in, s);
        return s.empty() ? std::string("0000000000000000") : s;
    }();
    return id;
}

}  // namespace engine

#include "adsdk/OndrelUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "adsdk/SdkClock.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Md5.h"
#include "engine/platform/services/AppTasks.h"
#include "engine/core/StaticResets.h"

namespace OndrelSDK {

// Exists for its initialiser, which registers the clearing of the static package list before main
// code can use it.
static const bool kResetsRegistered = [] {
    engine::StaticResets::Add([] { OndrelUtils::allInstalledPackages.clear(); });
    return true;
}();

void OndrelUtils::Log(const std::string& message) { engine::Log::Info("[OndrelSDK]:" + message); }

void OndrelUtils::LogOnChange(const std::string& topic, const std::string& state, const std::string& message) {
    engine::Log::WriteOnChange(engine::LogLevel::Info, topic, state, message.empty() ? "" : "[OndrelSDK]:" + message);
}

// Gives 7 for " +7 ", and def for an empty text, "3x", "+-3" or 2147483648, which overflows int.
int OndrelUtils::ParserInt(const std::string& text, int def) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    bool plus = first != last && *first == '+';
    if (plus) ++first;
    if (first == last || (plus && *first == '-')) return def;
    int value = 0;
    auto [p, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || p != last) return def;
    return value;
}

std::string OndrelUtils::Md5Sum(const std::string& text) { return engine::Md5Hex(text); }

void OndrelUtils::CreateFile(const std::string& path, const std::string& bytes) {
    size_t slash = path.rfind('/');
    // A slash at position 0 means the root folder, which needs no creating.
    if (slash != std::string::npos && slash > 0) std::filesystem::create_directories(path.substr(0, slash));
    // Written beside it under a temporary name and renamed into place, so a process that dies
    // half-way leaves no file under the real name (the download cache takes any file there as
    // complete).
    const std::string temp = path + TEMP_SUFFIX;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("OndrelUtils: cannot write '" + temp + "'");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings a late write error, such as a full disk, to the test below; the
        // destructor would swallow it and a truncated file would be renamed.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw std::runtime_error("OndrelUtils: writing '" + temp + "' failed");
        }
    }
    // The temporary file lies in the same folder, so the rename need not cross file systems. On
    // failure it is removed and the error is thrown.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw std::runtime_error("OndrelUtils: cannot move '" + temp + "' to '" + path + "': " + ec.message());
    }
}

std::string OndrelUtils::PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works on bytes, so a UTF-8 "é" (C3 A9) becomes "%C3%A9". The unsigned type keeps the shift
    // and the isalnum argument non-negative.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0f]);
        }
    }
    return out;
}

int64_t OndrelUtils::GetTimeStamp(bool isUtc) {
    auto now = SdkClock::Now();
    // duration_cast truncates towards zero: the fraction is dropped.
    int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // The local form is shifted by the zone offset: at UTC+2 it is 7200 larger, so the two forms
    // must not be compared with each other.
    return isUtc ? seconds : seconds + SdkClock::UtcOffsetSeconds(now);
}

// Returns a reference to the shared list, whose contents change with the next call.
const std::vector<std::string>& OndrelUtils::GetAllPackages() {
    allInstalledPackages.clear();
    if (engine::Application::platform() == engine::PlatformKind::Android)
        allInstalledPackages = engine::AppTasks::Current().InstalledApplications();
    return allInstalledPackages;
}

// Looks only at the last list fetched, so it answers false for everything until GetAllPackages has
// run.
bool OndrelUtils::IsPackageInstalled(const std::string& packageName) {
    return std::find(allInstalledPackages.begin(), allInstalledPackages.end(), packageName) !=
           allInstalledPackages.end();
}

}  // namespace OndrelSDK

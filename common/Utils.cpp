/*
 * Static helpers for clock readings, text parsing, file access, local picture loading and a list
 * of installed packages. Most calls finish at once and pass straight to the engine; SetTexture is
 * a coroutine that spreads over frames while its request runs. The parsers drop or replace
 * malformed input instead of raising an error. GetAllPackages and IsPackageInstalled share the
 * static list, so the first has to run before the second can find anything.
 */
#include "common/Utils.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Md5.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/services/AppTasks.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace Kelmot {

std::vector<std::string> Utils::allInstalledPackages;

int Utils::GetUnixTime() {
    using namespace std::chrono;
    // Read from the wall clock, so the difference of two readings can be negative after the device
    // clock is set back.
    return static_cast<int>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

int Utils::GetTimeStamp() { return GetUnixTime(); }

std::string Utils::FormatTime(int time) {
    char buf[32];
    // Minutes are not carried into hours, so the left part just grows: the largest 32-bit value
    // gives 35791394:07, which still fits the buffer.
    std::snprintf(buf, sizeof buf, "%02d:%02d", time / 60, time % 60);
    return buf;
}

std::vector<std::pair<std::string, std::string>> Utils::ParseUmengParam(const std::string& paramStr) {
    std::vector<std::pair<std::string, std::string>> out;
    if (paramStr.empty()) return out;
    size_t start = 0;
    // The equal case matters for a trailing ";": after "a=1;" start is 4, the size of the text,
    // and substr there still gives an empty item, which has no "=" and is dropped.
    while (start <= paramStr.size()) {
        size_t end = paramStr.find(';', start);
        std::string item = paramStr.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An item with exactly one "=" makes a pair.
        if (std::count(item.begin(), item.end(), '=') == 1) {
            // Either side may be empty: "a=" gives (a, "") and "=1" gives ("", 1). "a=b=c" has two
            // "=" and gives nothing.
            size_t eq = item.find('=');
            out.emplace_back(item.substr(0, eq), item.substr(eq + 1));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

int Utils::ParserInt(const std::string& text, int defVal) {
    // Whole text as a signed 32-bit decimal, surrounding blanks allowed.
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    // Empty or all-blank text leaves here, before the subtraction below could use npos.
    if (b == std::string::npos) return defVal;
    std::string t = text.substr(b, e - b + 1);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    long long v = std::strtoll(t.c_str(), &end, 10);
    // The parse must reach the end of the text, so "12a" gives defVal; 3000000000 fits the long
    // long but not 32 bits and gives defVal too.
    if (*end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX || t == "+" || t == "-") return defVal;
    return static_cast<int>(v);
}

std::vector<std::string> Utils::SplitStr(const std::string& str) {
    std::vector<std::string> out;
    if (str.empty()) return out;
    size_t start = 0;
    for (;;) {
        size_t end = str.find(',', start);
        // Empty items are kept, so positions hold: "a,,b," gives a, "", b, "".
        out.push_back(str.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string Utils::Md5Sum(const std::string& strToEncrypt) { return engine::Md5Hex(strToEncrypt); }

std::string Utils::GetDataPath() { return engine::Paths::persistentDataPath(); }

void Utils::CreateFolder(const std::string& path) { engine::Files::CreateFolder(path); }

void Utils::CreateFile(const std::string& filePath, const std::string& content) {
    engine::Log::Info("CreateFile file path = " + filePath);
    size_t slash = filePath.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : filePath.substr(0, slash);
    engine::Log::Info("CreateFile folder = " + folder);
    // The folder is made before the write. "b.txt" and "/b.txt" both leave the folder text empty,
    // and this step is skipped.
    if (!folder.empty()) CreateFolder(folder);
    engine::Files::WriteText(filePath, content);
}

bool Utils::isFileExists(const std::string& path) { return engine::Files::Exists(path); }

void Utils::DeleteFile(const std::string& fileName) { engine::Files::Delete(fileName); }

void Utils::CopyFile(const std::string& fromPath, const std::string& toPath) { engine::Files::Copy(fromPath, toPath); }

// The path is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine Utils::SetTexture(engine::RawImage* uiImage, std::string textureLocalUrl) {
    engine::Ref<engine::RawImage> image(uiImage);
    const std::string url = engine::WebRequest::FileUrl(textureLocalUrl);
    auto request = engine::WebRequest::Get(url);
    while (!request->isDone()) co_await engine::NextFrame{};
    engine::Log::Info("OnSetTexture www.error = " + request->error());
    // The image may have been destroyed during the wait, so the reference is tested again here,
    // before it is used.
    if (!request->error().empty() || !image) co_return;
    auto bytes = request->bytes();
    std::shared_ptr<engine::Texture> texture;
    try {
        texture = engine::Texture::FromPngBytes(bytes);
    } catch (const std::exception& e) {
        // Not an image: the raw image keeps what it showed.
        engine::Log::Warning(std::string("OnSetTexture could not decode ") + url + ": " + e.what());
        co_return;
    }
    if (texture) image->SetTexture(std::move(texture));
}

std::vector<std::string> Utils::GetAllPackages() {
    // Cleared first, so a repeated call replaces the list, and a platform other than Android ends
    // with an empty one. The caller gets a copy.
    allInstalledPackages.clear();
    // Only the phone's package manager knows; the desktop stand-in serves the list from the settings.
    if (engine::Application::platform() == engine::PlatformKind::Android)
        allInstalledPackages = engine::AppTasks::Current().InstalledApplications();
    return allInstalledPackages;
}

bool Utils::IsPackageInstalled(const std::string& packageName) {
    // Exact, case-sensitive match against the stored list; while that is empty, every name gives
    // false.
    return std::find(allInstalledPackages.begin(), allInstalledPackages.end(), packageName) !=
           allInstalledPackages.end();
}

}  // namespace Kelmot

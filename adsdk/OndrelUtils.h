#pragma once
// Small services the whole SDK shares: the tagged log, forgiving integer parsing, MD5 names for
// cached files, file writing, Unix time stamps and the installed-package list.
#include <cstdint>
#include <string>
#include <vector>

namespace OndrelSDK {

class OndrelUtils {
public:
    static inline std::vector<std::string> allInstalledPackages;

    // "[OndrelSDK]:" + message, at informational level.
    static void Log(const std::string& message);
    // The same for a line a repeated check writes: said once per change of `state` under `topic`
    // (engine::Log::WriteOnChange; an empty message only remembers the state).
    static void LogOnChange(const std::string& topic, const std::string& state, const std::string& message);
    // Signed decimal (blanks around it allowed); `def` when the text is not one.
    static int ParserInt(const std::string& text, int def);
    // 32 lower-case hex digits of the MD5 of the text's bytes.
    static std::string Md5Sum(const std::string& text);
    // Creates the folder part of `path` when missing, then writes the bytes over any old file.
    // The file appears under its name only once it is complete (written as path + TEMP_SUFFIX,
    // then renamed).
    static constexpr const char* TEMP_SUFFIX = ".part";
    static void CreateFile(const std::string& path, const std::string& bytes);
    // Every character but ASCII letters, digits and - _ . ~ as %XX (upper-case digits).
    static std::string PercentEncode(const std::string& text);
    // Whole seconds since 1970-01-01 00:00:00, of UTC now or of the local wall clock.
    static int64_t GetTimeStamp(bool isUtc);
    // Refills the list from the platform (only Android has one) and returns it.
    static const std::vector<std::string>& GetAllPackages();
    static bool IsPackageInstalled(const std::string& packageName);
};

}  // namespace OndrelSDK

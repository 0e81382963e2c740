#pragma once
// Small helpers shared by the game's screens and records.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace engine {
class RawImage;
}

namespace Kelmot {

class Utils {
public:
    // Installed package names, as last filled by GetAllPackages.
    static std::vector<std::string> allInstalledPackages;

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            int k = GetRandomInt(static_cast<int>(n));
            --n;
            std::swap(list[k], list[n]);
        }
    }
    // Uniform in 0 .. max-1.
    static int GetRandomInt(int max) { return engine::Random::Range(0, max); }
    // Whole seconds since 1970-01-01 UTC.
    static int GetUnixTime();
    static int GetTimeStamp();
    // "mm:ss" with at least two digits each: 125 -> 02:05, 6000 -> 100:00.
    static std::string FormatTime(int time);
    // "a=1;b;c=3" -> (a,1), (c,3).
    static std::vector<std::pair<std::string, std::string>> ParseUmengParam(const std::string& paramStr);
    static int ParserInt(const std::string& text, int defVal);
    // Empty text -> empty result, otherwise split at ",".
    static std::vector<std::string> SplitStr(const std::string& str);
    static std::string Md5Sum(const std::string& strToEncrypt);

    static std::string GetDataPath();
    static void CreateFolder(const std::string& path);
    static void CreateFile(const std::string& filePath, const std::string& content);
    static bool isFileExists(const std::string& path);
    static void DeleteFile(const std::string& fileName);
    // Fails when the target exists.
    static void CopyFile(const std::string& fromPath, const std::string& toPath);

    // Routine: loads a local image into the raw image.
    static engine::Routine SetTexture(engine::RawImage* uiImage, std::string textureLocalUrl);

    static std::vector<std::string> GetAllPackages();
    static bool IsPackageInstalled(const std::string& packageName);
};

}  // namespace Kelmot

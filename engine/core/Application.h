#pragma once
// Facts about the running application that the platform would tell a phone game.
#include <string>

namespace engine {

enum class PlatformKind { Android, IOS, Other };

class Application {
public:
    static PlatformKind platform() { return platform_; }
    static void SetPlatform(PlatformKind kind) { platform_ = kind; }
    static bool isMobilePlatform() { return platform_ != PlatformKind::Other; }
    static const char* PlatformName(PlatformKind kind);
    static bool ParsePlatform(const std::string& text, PlatformKind& out);

    static const std::string& identifier() { return identifier_; }  // bundle identifier
    static void SetIdentifier(std::string id) { identifier_ = std::move(id); }
    // The store's page of an app: the store address with the bundle identifier appended.
    static const std::string& storeUrl() { return storeUrl_; }
    static void SetStoreUrl(std::string url) { storeUrl_ = std::move(url); }
    static std::string StorePage() { return storeUrl_ + identifier_; }
    static const std::string& version() { return version_; }
    static void SetVersion(std::string v) { version_ = std::move(v); }
    // The device id: set from the data folder at start (see DeviceId), else the machine id.
    static const std::string& deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id) { deviceId_ = std::move(id); }

private:
    static inline PlatformKind platform_ = PlatformKind::Other;
    static inline std::string identifier_ = "com.example.polypuzzle";
    static inline std::string version_ = "0.1.0";
    static inline std::string storeUrl_ = "market://details?id=";
    static inline std::string deviceId_;
};

}  // namespace engine

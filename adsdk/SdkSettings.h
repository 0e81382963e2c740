#pragma once
// Addresses and texts the SDK takes from the app's settings (the app fills this at start-up).
// Empty derived addresses follow the content server's base URL.
#include <string>

namespace OndrelSDK {

struct SdkSettings {
    // Base of the maker's content server, e.g. "http://127.0.0.1:8080" (no trailing slash
    // needed); empty = no server, every download fails at once.
    std::string contentServerUrl;
    // Base of the remote-config CSV tables; the bundle id and ".csv" are appended.
    std::string remoteConfigCsvUrl;
    // The kill-switch endpoint ("?req=" and "&t=" are appended).
    std::string watchDogUrl;
    // What GetFbShareUrl answers without a remote value.
    std::string fbShareUrl = "https://play.google.com/store/apps";

    static SdkSettings& Get();
    // Fills Get() from the app's settings: "contentServer", "remoteConfigCsvUrl", "watchDogUrl",
    // "fbShareUrl" (a missing key keeps the current value).
    static void LoadFromAppSettings();

    std::string ContentServerBase() const;  // without a trailing slash
    std::string RemoteConfigCsvBase() const;
    std::string WatchDogEndpoint() const;
};

}  // namespace OndrelSDK

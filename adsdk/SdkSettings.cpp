/*
 * Keeps one shared settings record, overlays it with the app's configured values and derives the
 * service addresses, where an explicitly set address wins over one built on the content server.
 */
#include "adsdk/SdkSettings.h"

#include "engine/core/Settings.h"

namespace OndrelSDK {

SdkSettings& SdkSettings::Get() {
    static SdkSettings settings;
    return settings;
}

void SdkSettings::LoadFromAppSettings() {
    SdkSettings& s = Get();
    s.contentServerUrl = engine::Settings::GetString("contentServer", s.contentServerUrl);
    s.remoteConfigCsvUrl = engine::Settings::GetString("remoteConfigCsvUrl", s.remoteConfigCsvUrl);
    s.watchDogUrl = engine::Settings::GetString("watchDogUrl", s.watchDogUrl);
    s.fbShareUrl = engine::Settings::GetString("fbShareUrl", s.fbShareUrl);
}

std::string SdkSettings::ContentServerBase() const {
    // Works on a copy, so the stored URL keeps its form; "host//" gives "host", and the paths
    // appended later bring their own slash.
    std::string base = contentServerUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string SdkSettings::RemoteConfigCsvBase() const {
    if (!remoteConfigCsvUrl.empty()) return remoteConfigCsvUrl;
    if (contentServerUrl.empty()) return std::string();
    return ContentServerBase() + "/remote_config/csv/";
}

std::string SdkSettings::WatchDogEndpoint() const {
    if (!watchDogUrl.empty()) return watchDogUrl;
    // Empty rather than a bare "/watch/cat.php", so a caller can tell that no server is set.
    if (contentServerUrl.empty()) return std::string();
    return ContentServerBase() + "/watch/cat.php";
}

}  // namespace OndrelSDK

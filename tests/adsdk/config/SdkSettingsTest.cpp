/*
 * Checks how the SDK's download addresses are worked out from the app settings. Each row fills the
 * settings, resets the shared SdkSettings and loads it again, then compares the CSV base, the
 * kill-switch endpoint and the final config URL. An address set explicitly wins over one built
 * from the content server, and trailing slashes on the server do not double up.
 */
#include <gtest/gtest.h>

#include "adsdk/RemoteConfigProvider.h"
#include "adsdk/SdkSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Settings.h"

using OndrelSDK::SdkSettings;

namespace {

TEST(SdkSettingsTest, AddressesFollowTheContentServerUnlessSetThemselves) {
    struct Case {
        const char* server;
        const char* csv;
        const char* dog;
        std::string csvBase, dogEndpoint;
    } cases[] = {
        {"http://h:1", "", "", "http://h:1/remote_config/csv/", "http://h:1/watch/cat.php"},
        {"http://h:1//", "", "", "http://h:1/remote_config/csv/", "http://h:1/watch/cat.php"},
        {"http://h:1", "http://cdn/t/", "http://dog/w/cat.php", "http://cdn/t/", "http://dog/w/cat.php"},
        {"", "", "", "", ""},  // no server: nothing to ask, every download fails at once
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.server);
        engine::Settings::Clear();
        engine::Settings::Set("contentServer", c.server);
        engine::Settings::Set("remoteConfigCsvUrl", c.csv);
        engine::Settings::Set("watchDogUrl", c.dog);
        // SdkSettings is shared by the whole run, so it starts from defaults here; otherwise
        // values from the previous row could remain.
        SdkSettings::Get() = SdkSettings{};
        SdkSettings::LoadFromAppSettings();
        EXPECT_EQ(SdkSettings::Get().RemoteConfigCsvBase(), c.csvBase);
        EXPECT_EQ(SdkSettings::Get().WatchDogEndpoint(), c.dogEndpoint);
        if (!c.csvBase.empty()) {
            EXPECT_EQ(OndrelSDK::RemoteConfigProvider::RemoteConfigUrl(),
                      c.csvBase + engine::Application::identifier() + ".csv");
        }
    }
    engine::Settings::Clear();
    SdkSettings::Get() = SdkSettings{};
}

}  // namespace

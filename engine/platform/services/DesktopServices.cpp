#include "engine/platform/services/DesktopServices.h"

#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/platform/services/DesktopAppTasks.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/services/HttpRemoteSettings.h"

namespace engine {

void DesktopServices::Install() {
    // Statics go in the reverse order of their making: touching the request driver before the
    // service slot keeps the driver alive while the service aborts its fetch at exit.
    WebRequest::activeCount();
    std::string url = Settings::GetString("remoteSettingsUrl");
    std::string server = Settings::GetString("contentServer");
    while (!server.empty() && server.back() == '/') server.pop_back();
    if (url.empty() && !server.empty()) url = server + "/remote_settings.json";
    auto remote = std::make_unique<HttpRemoteSettings>(url);
    HttpRemoteSettings* fetcher = remote.get();
    fetcher->SetRedirectsToOtherHosts(Settings::Get<bool>("remoteSettingsAnyRedirect", false));
    RemoteSettings::SetCurrent(std::move(remote));
    fetcher->Fetch();

    auto apps = Settings::Get<std::vector<std::string>>("installedApps", {});
    AppTasks::SetCurrent(std::make_unique<DesktopAppTasks>(std::move(apps)));
}

}  // namespace engine

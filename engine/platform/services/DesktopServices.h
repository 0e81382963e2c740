#pragma once
// Sets up the desktop stand-ins of the phone's services from the app's settings:
//   "remoteSettingsUrl" (default: "contentServer" + "/remote_settings.json") - the remote settings
//       table, fetched once now; with neither setting the table stays empty;
//   "installedApps" (list of package names) - what the desktop reports as installed.
// The URL opener and move-to-back need no settings.
namespace engine {

class DesktopServices {
public:
    static void Install();
};

}  // namespace engine

#pragma once
// The phone's task services: which applications are installed, and sending this app's task to
// the background. The desktop stand-in reads the list from the settings and minimises the
// window; tests install a scripted one.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AppTasks {
public:
    virtual ~AppTasks() = default;
    virtual std::vector<std::string> InstalledApplications() = 0;
    virtual void MoveTaskToBack() = 0;

    // The service in use (the desktop one until something else is installed).
    static AppTasks& Current();
    static void SetCurrent(std::unique_ptr<AppTasks> tasks);
};

}  // namespace engine

#pragma once
// Desktop stand-in: the "installed" applications are a list from the settings; moving to the
// back minimises the window (nothing happens without a window).
#include "engine/platform/services/AppTasks.h"

namespace engine {

class DesktopAppTasks : public AppTasks {
public:
    DesktopAppTasks() = default;
    explicit DesktopAppTasks(std::vector<std::string> installed) : installed_(std::move(installed)) {}

    std::vector<std::string> InstalledApplications() override { return installed_; }
    void MoveTaskToBack() override;
    void SetInstalled(std::vector<std::string> installed) { installed_ = std::move(installed); }

private:
    std::vector<std::string> installed_;
};

}  // namespace engine

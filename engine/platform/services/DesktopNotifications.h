#pragma once
// Notifications on the desktop: nothing pops up; the schedule is kept in "notifications.json" in the data
// folder (so it survives a restart, as the phone's would) and every change is logged.
#include "engine/platform/services/Notifications.h"

namespace engine {

class DesktopNotifications : public Notifications {
public:
    // `clock` gives Unix seconds; the wall clock by default.
    explicit DesktopNotifications(std::function<int64_t()> clock = {});

    bool Initialize(const Options& options) override;
    bool isInitialized() const override { return initialized_; }
    void SetTapHandler(TapHandler handler) override { tap_ = std::move(handler); }
    void Schedule(int id, int64_t delaySeconds, const std::string& title, const std::string& text) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<Scheduled> Pending() const override { return pending_; }

    static std::string FilePath();  // in the data folder

private:
    void Load();
    void Write();
    std::function<int64_t()> clock_;
    bool initialized_ = false;
    Options options_;
    int nextId_ = 0;
    TapHandler tap_;
    std::vector<Scheduled> pending_;
};

}  // namespace engine

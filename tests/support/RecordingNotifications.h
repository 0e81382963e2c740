#pragma once
// Test stand-in: keeps the schedule in memory and every call in order; `initializes` decides what
// Initialize reports.
#include <algorithm>

#include "engine/platform/services/Notifications.h"

namespace engine {

class RecordingNotifications : public Notifications {
public:
    bool initializes = true;
    int64_t now = 0;  // Unix seconds used for due times
    int initializeCalls = 0;
    Options lastOptions;
    std::vector<std::string> calls;  // "init", "schedule <id>", "cancel <id>", "cancel all"
    TapHandler tap;

    bool Initialize(const Options& options) override {
        ++initializeCalls;
        lastOptions = options;
        calls.push_back("init");
        initialized_ = initializes;
        return initialized_;
    }
    bool isInitialized() const override { return initialized_; }
    void SetTapHandler(TapHandler handler) override { tap = std::move(handler); }
    void Schedule(int id, int64_t delaySeconds, const std::string& title, const std::string& text) override {
        calls.push_back("schedule " + std::to_string(id));
        std::erase_if(pending_, [&](const Scheduled& s) { return s.id == id; });
        pending_.push_back({id, now + delaySeconds, title, text});
    }
    void Cancel(int id) override {
        calls.push_back("cancel " + std::to_string(id));
        std::erase_if(pending_, [&](const Scheduled& s) { return s.id == id; });
    }
    void CancelAll() override {
        calls.push_back("cancel all");
        pending_.clear();
    }
    std::vector<Scheduled> Pending() const override { return pending_; }

private:
    bool initialized_ = false;
    std::vector<Scheduled> pending_;
};

}  // namespace engine

#pragma once
// Local notifications: reminders scheduled N seconds ahead with a title and a text, cancelled one by one
// or all together. A notification with an id that is already scheduled replaces it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Notifications {
public:
    struct Options {
        bool handleReceived = false;  // call the tap handler for notifications that arrive while running
        int startId = 0;               // first identifier handed out automatically
        bool autoIds = false;          // hand out identifiers instead of taking the caller's
    };
    struct Scheduled {
        int id = 0;
        int64_t due = 0;  // Unix seconds
        std::string title;
        std::string text;
        bool operator==(const Scheduled&) const = default;
    };
    using TapHandler = std::function<void(const Scheduled&)>;

    virtual ~Notifications() = default;
    // Returns whether the service is ready; may be called again (it then reloads its state).
    virtual bool Initialize(const Options& options) = 0;
    virtual bool isInitialized() const = 0;
    virtual void SetTapHandler(TapHandler handler) = 0;
    virtual void Schedule(int id, int64_t delaySeconds, const std::string& title, const std::string& text) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<Scheduled> Pending() const = 0;

    // The service in use (the desktop one until something else is installed).
    static Notifications& Current();
    static void SetCurrent(std::unique_ptr<Notifications> service);
};

}  // namespace engine

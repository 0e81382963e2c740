#pragma once
// The remote settings service: string values by key, with a notification when a fresh set has
// arrived. A key without a value reads as "". The base keeps the table; the HTTP service fills it
// from the content server, tests fill it by hand.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class RemoteSettings {
public:
    using Listener = std::function<void()>;
    virtual ~RemoteSettings() = default;

    virtual std::string GetString(const std::string& key) const;

    // Update listeners belong to the platform, not to one service object, so a listener can be
    // removed safely whichever service is installed by then.
    static int AddUpdateListener(Listener listener);
    static void RemoveUpdateListener(int id);

    // The service in use (an empty table until something else is installed).
    static RemoteSettings& Current();
    static void SetCurrent(std::unique_ptr<RemoteSettings> settings);

protected:
    // Replaces the whole table and tells the listeners.
    void ReplaceValues(std::map<std::string, std::string> values);

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine

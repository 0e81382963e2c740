/*
 * Holds the notification service in use: Current makes the desktop one when the slot is empty, and
 * SetCurrent destroys the service it replaces.
 */
#include "engine/platform/services/Notifications.h"

#include "engine/platform/services/DesktopNotifications.h"

namespace engine {
namespace {
std::unique_ptr<Notifications>& Slot() {
    static std::unique_ptr<Notifications> current;
    return current;
}
}  // namespace

Notifications& Notifications::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DesktopNotifications>();
    return *slot;
}

void Notifications::SetCurrent(std::unique_ptr<Notifications> service) { Slot() = std::move(service); }

}  // namespace engine

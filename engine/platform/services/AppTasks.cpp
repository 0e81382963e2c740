/*
 * Holds the one task service in use, creating the desktop one when Current finds none. SetCurrent
 * destroys the previous service, so references to it end there.
 */
#include "engine/platform/services/AppTasks.h"

#include "engine/platform/services/DesktopAppTasks.h"

namespace engine {
namespace {
std::unique_ptr<AppTasks>& Slot() {
    static std::unique_ptr<AppTasks> current;
    return current;
}
}  // namespace

AppTasks& AppTasks::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DesktopAppTasks>();
    return *slot;
}

void AppTasks::SetCurrent(std::unique_ptr<AppTasks> tasks) { Slot() = std::move(tasks); }

}  // namespace engine

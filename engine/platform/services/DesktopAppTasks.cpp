/*
 * Sends the app to the back through the running backend, and does nothing when there is none.
 */
#include "engine/platform/services/DesktopAppTasks.h"

#include "engine/core/Engine.h"

namespace engine {

void DesktopAppTasks::MoveTaskToBack() {
    if (Backend* backend = Engine::backend()) backend->MinimizeWindow();
}

}  // namespace engine

/*
 * Schedules and cancels the game's two notifications under fixed ids. Send starts the service
 * itself, so it does not depend on Init having run, while the cancel calls leave a service that
 * was not started alone.
 */
#include "catalog/NotificationSender.h"

#include "engine/core/Settings.h"
#include "engine/io/Strings.h"
#include "engine/platform/services/Notifications.h"

namespace OndrelGame {

using engine::Notifications;

std::string NotificationSender::AppDisplayName() {
    return engine::Settings::GetString("appDisplayName", DEFAULT_DISPLAY_NAME);
}

// The setting wins over the translated text, which wins over the built-in English; the lower
// choice is passed along as the setting's default.
std::string NotificationSender::ReminderText() {
    // A maker's own text stands as it is; else the reminder speaks the player's language.
    const std::string text = engine::Strings::Has("notification.reminder") ? engine::Strings::Get("notification.reminder")
                                                                              : std::string(LONG_TIME_NO_SEE_TEXT);
    return engine::Settings::GetString("reminderText", text);
}

bool NotificationSender::InitializeService() {
    Notifications::Options options;
    options.handleReceived = false;
    options.startId = 0;
    // The ids come from the caller, so Cancel can name the same number that Send scheduled.
    options.autoIds = false;
    return Notifications::Current().Initialize(options);
}

void NotificationSender::Init() {
    // Taps only bring the app forward; there is nothing to do with them.
    Notifications::Current().SetTapHandler([](const Notifications::Scheduled&) {});
    InitializeService();
}

// An id other than the two known ones starts the service but schedules nothing.
void NotificationSender::Send(int id) {
    if (!InitializeService()) return;
    auto& service = Notifications::Current();
    if (id == LONG_TIME_NO_SEE)
        service.Schedule(LONG_TIME_NO_SEE, LONG_TIME_NO_SEE_DELAY, AppDisplayName(), ReminderText());
    else if (id == TEST)
        service.Schedule(TEST, TEST_DELAY, AppDisplayName(), TEST_TEXT);
}

void NotificationSender::Cancel(int id) {
    auto& service = Notifications::Current();
    // Cancelling does not start the service just to remove something from it.
    if (service.isInitialized()) service.Cancel(id);
}

void NotificationSender::CancelAll() {
    auto& service = Notifications::Current();
    if (service.isInitialized()) service.CancelAll();
}

}  // namespace OndrelGame

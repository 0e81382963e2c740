#pragma once
// The reminder notification: scheduled 23 hours ahead whenever the app goes to the background and
// cancelled when it comes back.
#include <string>

#include "common/Singleton.h"

namespace OndrelGame {

class NotificationSender : public Singleton<NotificationSender> {
public:
    static constexpr int LONG_TIME_NO_SEE = 10001;
    static constexpr int TEST = 10000;
    // The reminder's text: the setting "reminderText" when the settings give one, else the
    // player's language's "notification.reminder", this in English.
    static constexpr const char* LONG_TIME_NO_SEE_TEXT =
        " \U0001F3A8 A new picture is waiting for its colours. Come back and place a few pieces! \U0001F60D ";
    static std::string ReminderText();
    static constexpr const char* TEST_TEXT = "\U0001F381 test notifications";
    static constexpr int LONG_TIME_NO_SEE_DELAY = 82800;  // 23 hours
    static constexpr int TEST_DELAY = 10;

    // Title of every notification: the app's display name, the setting "appDisplayName" when the
    // settings give one.
    static constexpr const char* DEFAULT_DISPLAY_NAME = "Poly Puzzle";
    static std::string AppDisplayName();

    // Registers the (empty) tap handler and starts the notification service.
    void Init();
    void Send(int id);
    void Cancel(int id);
    void CancelAll();

private:
    static bool InitializeService();
};

}  // namespace OndrelGame

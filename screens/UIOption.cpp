/*
 * Shows the stored sound and music settings on two toggles, writes changes back to DataSetting,
 * and passes the other choices on: the store page and the mail link to UrlOpener, the guide and
 * the languages to callbacks, the library and My Works to JumpTo. Callbacks and screens are tested
 * when used, so a choice whose target was not handed in does nothing.
 */
#include "screens/UIOption.h"

#include <cctype>

#include "adsdk/AdSdk.h"
#include "catalog/DataSetting.h"
#include "engine/core/Application.h"
#include "engine/platform/services/UrlOpener.h"
#include "engine/ui/Toggle.h"
#include "screens/ScreenContext.h"

void UIOption::Start() {
    if (ToggleSound) {
        ToggleSound->onValueChanged.AddListener([this](bool on) { ClickToggleSound(on); });
        // The value set is the stored one, so a call of the listener from here would write back
        // what is already there.
        ToggleSound->SetIsOn(DataSetting::Instance()->GetGameSound());
    }
    if (ToggleMusic) {
        ToggleMusic->onValueChanged.AddListener([this](bool on) { ClickToggleMusic(on); });
        ToggleMusic->SetIsOn(DataSetting::Instance()->GetMusic());
    }
}

void UIOption::ClickToggleSound(bool on) {
    DataSetting::Instance()->SetGameSound(on);
}

void UIOption::ClickToggleMusic(bool on) {
    DataSetting::Instance()->SetMusic(on);
}

void UIOption::Rate() {
    engine::UrlOpener::OpenURL(engine::Application::StorePage());
}

void UIOption::Contact() {
    const std::string email = OndrelSDK::AdSdk::Instance()->GetContactEmail();
    const std::string subject = MyEscapeURL("My Subject");
    const std::string body = MyEscapeURL("My Body\r\nFull of non-escaped chars");
    engine::UrlOpener::OpenURL("mailto:" + email + "?subject=" + subject + "&body=" + body);
}

std::string UIOption::MyEscapeURL(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned: a UTF-8 byte above 127 could be negative as plain char, which
    // std::isalnum does not accept and which would give a negative index into hex.
    for (unsigned char c : text) {
        // Form encoding keeps letters, digits and - _ . * as they are and writes a space as "+",
        // which mail links want as %20.
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out += "%20";
        } else {
            out.push_back('%');
            // High half first, then low: a carriage return (13) becomes %0D, and the two bytes of
            // "é" become %C3%A9.
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

void UIOption::HowToPlay() {
    if (showGuide) showGuide();
}

void UIOption::ChooseLanguage() {
    if (showLanguages) showLanguages();
}

void UIOption::ShowLibrary() {
    if (screens && screens->uiLibrary) JumpTo(screens->uiLibrary);
}

void UIOption::ShowMyWorks() {
    if (screens && screens->uiMyWorks) JumpTo(screens->uiMyWorks);
}

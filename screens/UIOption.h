#pragma once
// The options pop-up: sound and music switches, the language, rate the app, write to us, how to
// play, and shortcuts to the library and My Works.
#include <functional>
#include <string>

#include "common/UIFloatDialog.h"

namespace engine {
class Toggle;
}

struct ScreenSet;

class UIOption : public UIFloatDialog {
public:
    // Handed in by the pop-ups that open it: the screens its shortcuts jump to, and the guide.
    const ScreenSet* screens = nullptr;
    std::function<void()> showGuide;
    std::function<void()> showLanguages;

    engine::Toggle* ToggleSound = nullptr;
    engine::Toggle* ToggleHighlight = nullptr;  // shown, but changes nothing
    engine::Toggle* ToggleMusic = nullptr;

    void ClickToggleSound(bool on);
    void ClickToggleMusic(bool on);
    void Rate();
    void Contact();
    // Form-encodes `text` (UTF-8) and writes spaces as %20, as mail programs expect.
    static std::string MyEscapeURL(const std::string& text);
    void HowToPlay();
    // Opens the list of languages.
    void ChooseLanguage();
    void ShowLibrary();
    void ShowMyWorks();

protected:
    void Start() override;
};

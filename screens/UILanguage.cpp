/*
 * Tints the language in use when the list starts and switches the game to the one tapped.
 */
#include "screens/UILanguage.h"

#include "common/Language.h"
#include "engine/io/Strings.h"
#include "engine/ui/Graphic.h"

void UILanguage::Start() {
    UIFloatDialog::Start();
    Mark();
}

void UILanguage::Mark() {
    const std::string current = engine::Strings::Language();
    for (auto& c : mChoices)
        if (c.background) c.background->SetColor(c.code == current ? mMarkColor : mPlainColor);
}

void UILanguage::ClickLanguage(const std::string& code) {
    // A refused code leaves the dialog open with its marks unchanged.
    if (!GameLanguage::Choose(code)) return;
    Mark();
    DoClose();
}

#pragma once
// The list of languages the options open: every shipped language by its own name, the one in use
// marked. A tap switches the game to that language at once, remembers the choice and closes.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "common/UIFloatDialog.h"

namespace engine {
class Graphic;
}

class UILanguage : public UIFloatDialog {
public:
    struct Choice {
        std::string code;
        engine::Graphic* background = nullptr;  // tinted `mMarkColor` for the language in use
    };
    std::vector<Choice> mChoices;
    glm::vec4 mMarkColor{1}, mPlainColor{1};

    // The player's tap on a language.
    void ClickLanguage(const std::string& code);
    // Tints the language in use.
    void Mark();

protected:
    void Start() override;
};

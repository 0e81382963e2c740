#pragma once
// A one-line text entry: a click focuses it, typed text goes to the focused field, Return or a
// click elsewhere ends the edit. The placeholder shows while the text is empty.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    ~InputField() override;

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int characterLimit() const { return characterLimit_; }  // 0 = no limit (counted in characters)
    void SetCharacterLimit(int n) { characterLimit_ = n; }
    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused() == this; }
    void ActivateInputField();
    void DeactivateInputField();  // ends the edit (onEndEdit)
    static InputField* focused();

    // Text typed on the keyboard (the platform backend sends it here), and the backspace key.
    static void TypeText(const std::string& utf8);
    static void TypeBackspace();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Insert(const std::string& utf8);
    void Backspace();
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine

/*
 * Keeps the text of an entry field and the single focus shared by all fields, held in gFocused.
 * Keyboard input reaches the focused field through Update or the static Type functions, and both
 * end in Insert or Backspace. These build a new string and pass it to SetText, which updates the
 * visuals before telling listeners.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
Ref<InputField> gFocused;

}  // namespace

InputField::~InputField() {
    if (gFocused == this) gFocused.Reset();
}

InputField* InputField::focused() { return gFocused.Get(); }

void InputField::SetText(std::string t) {
    // Equal text sends no event, so a listener that sets the same text again does not loop.
    if (t == text_) return;
    text_ = std::move(t);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) t->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (InputField* old = gFocused.Get(); old && old != this) old->DeactivateInputField();
    gFocused = this;
}

void InputField::DeactivateInputField() {
    if (gFocused != this) return;
    // Focus is cleared before the event, so a listener sees the field unfocused and a nested call
    // returns at the check above.
    gFocused.Reset();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled()) ActivateInputField();
}

void InputField::Insert(const std::string& utf8) {
    std::string add;
    for (unsigned char c : utf8)
        if (c >= 0x20 && c != 0x7F) add.push_back(static_cast<char>(c));  // no control characters
    if (add.empty()) return;
    std::string next = text_ + add;
    if (characterLimit_ > 0) {
        // Cut at the limit without splitting a character.
        size_t n = 0, i = 0;
        for (; i < next.size(); ++i) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the others are
            // counted. With a limit of 2, a one-byte, a two-byte and a one-byte character stop the
            // loop at i = 3, which keeps the first two whole.
            if ((static_cast<unsigned char>(next[i]) & 0xC0) != 0x80 && n++ == static_cast<size_t>(characterLimit_)) break;
        }
        next.resize(i);
    }
    SetText(next);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::string next = text_;
    while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
    // The continuation bytes are gone by now; this takes the lead byte, completing one character.
    if (!next.empty()) next.pop_back();
    SetText(next);
}

void InputField::TypeText(const std::string& utf8) {
    if (InputField* f = gFocused.Get()) f->Insert(utf8);
}

void InputField::TypeBackspace() {
    if (InputField* f = gFocused.Get()) f->Backspace();
}

void InputField::Update() {
    if (!isFocused()) return;
    // What the keyboard typed this frame, in order, backspaces included.
    std::string run;
    for (char ch : Input::inputString()) {
        if (ch != '\b') {
            run += ch;
            continue;
        }
        // Typed text goes in before the backspace acts: a, b, backspace, c leaves "ac".
        if (!run.empty()) Insert(run);
        run.clear();
        Backspace();
    }
    if (!run.empty()) Insert(run);
    // Checked last, so onEndEdit receives the text typed in this same frame.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace engine

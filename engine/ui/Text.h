#pragma once
// A text label: a UTF-8 string drawn in a font at a size (reference pixels), a colour and an
// alignment inside its rectangle. Lines break at '\n' and, when wrapping is on, between words
// that would run past the rectangle's width. Labels are no pointer targets unless asked to be,
// so a button's label lets the button take the press.
#include <memory>
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool w);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    // The font; the shipped default font when none was set.
    Font& font() const;
    void SetFont(std::shared_ptr<Font> f);

    // Size the text needs without wrapping (widest line, height of all lines).
    glm::vec2 PreferredSize() const;
    // The glyphs laid out in the rectangle (local space). Kept until the text, its settings, its
    // rectangle's size or its font change, so a label that stands still is laid out once.
    const TextLayout& Layout() const;

    void PopulateMesh(UiMesh& mesh, float alpha) const override;
    void Draw(SpriteBatch& batch, float alpha) const override;

private:
    TextLayoutSettings Settings() const;
    void Relayout();

    std::string text_;
    int fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    mutable std::shared_ptr<Font> font_;
    // A layout kept with what it was made from (the drawn one and the unwrapped one that
    // measures the preferred size).
    struct KeptLayout {
        bool made = false;
        TextLayoutSettings settings;
        const Font* font = nullptr;
        TextLayout layout;
    };
    const TextLayout& LayoutFor(KeptLayout& kept, const TextLayoutSettings& s) const;
    mutable KeptLayout drawn_, unwrapped_;
};

}  // namespace engine

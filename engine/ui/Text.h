#pragma once
// A text label: a UTF-8 string drawn in a font at a size (reference pixels), a colour and an
// alignment inside its rectangle. Lines break at '\n' and, when wrapping is on, between words
// that would run past the rectangle's width.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    // The font; the shipped default font when none was set.
    const std::shared_ptr<Font>& font() const;
    void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }

    // Size the text needs without wrapping (width of the longest line, height of all lines).
    glm::vec2 PreferredSize() const;

    // Text is not a pointer target unless asked to be (labels on buttons let the button take it).
    void PopulateMesh(UiMesh& mesh, float alpha) const override;

private:
    struct Line {
        std::u32string chars;
        float width = 0;
    };
    std::vector<Line> Layout(float maxWidth) const;
    float Advance(const std::u32string& s) const;

    std::string text_;
    int fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    mutable std::shared_ptr<Font> font_;
};

// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(const std::string& s);

}  // namespace engine

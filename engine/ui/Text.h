#pragma once
// A text label: a UTF-8 string drawn in a font at a size (reference pixels), a colour and an
// alignment inside its rectangle. Lines break at '\n' and, when wrapping is on, between words
// that would run past the rectangle's width. A text too big for its rectangle is drawn smaller,
// down to a floor (by default 70% of its size), at the largest size at which it fits (wrapped
// where wrapping is on). Labels are no pointer targets unless asked to be, so a button's label
// lets the button take the press.
//
// A label bound to a key of the string table (SetKey) shows that key's text in the current
// language and writes itself anew when the language changes.
#include <memory>
#include <string>

#include "engine/io/Strings.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;
class Text;

// What an interface builder writes on a label: the key of a player's text (a plain string is
// one) with its arguments, or with Verbatim a text of its own for what is no word ("+", "0").
// An empty caption leaves the label empty, for a text the code writes later.
struct Caption {
    Caption() = default;
    Caption(const char* key) : key(key) {}
    Caption(std::string key) : key(std::move(key)) {}
    Caption(std::string key, TextArgs args) : key(std::move(key)), args(std::move(args)) {}
    static Caption Verbatim(std::string text) {
        Caption c;
        c.text = std::move(text);
        return c;
    }
    void WriteOn(Text& label) const;

    std::string key;
    TextArgs args;
    std::string text;  // with an empty key
};

class Text : public Graphic {
public:
    Text();

    const std::string& text() const;
    // A text of its own (no key).
    void SetText(std::string t);
    // The text of `key` in the player's language with `args` put in.
    void SetKey(std::string key, TextArgs args = {});
    void SetCaption(const Caption& c) { c.WriteOn(*this); }
    // The key shown, empty for a text of its own.
    const std::string& key() const { return key_; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    // The smallest size the text may shrink to; 0 (the default) is 70% of the font size.
    int minFontSize() const;
    void SetMinFontSize(int s);
    // The size the text is drawn at: the font size, or a smaller one down to the floor at which
    // it fits its rectangle.
    int FittedFontSize() const;
    // Whether the text runs past its rectangle even at the floor (wider or taller than it).
    bool Overflows() const;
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
    TextLayoutSettings Settings(int size) const;
    bool FitsAt(int size) const;
    void Relayout();

    mutable std::string text_;
    std::string key_;
    TextArgs args_;
    mutable uint64_t keyVersion_ = 0;  // the string table's version text_ was written in
    // The fitted size and what it was worked out for.
    struct Fit {
        std::string text;
        glm::vec2 box{-1};
        int fontSize = 0, floor = 0;
        bool wrap = false;
        float lineSpacing = 0;
        const Font* font = nullptr;
        int size = 0;
    };
    mutable Fit fit_;
    int fontSize_ = 28;
    int minFontSize_ = 0;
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

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Paths.h"
#include "engine/io/Strings.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace fs = std::filesystem;
using engine::Text;

namespace {

class TextFitTest : public uitest::UiTest {
protected:
    Text* Label(glm::vec2 size, const std::string& text, int fontSize, bool wrap) {
        auto* rt = MakeRect("label", root, {0, 0}, size);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetWrap(wrap);
        t->SetText(text);
        return t;
    }
};

TEST_F(TextFitTest, ATextTooWideShrinksToTheLargestSizeThatFitsDownToItsFloor) {
    const float wide = engine::MeasureTextWidth(*engine::Font::Default(), "Weiterspielen", 40);

    Text* fits = Label({wide + 10, 60}, "Weiterspielen", 40, false);
    EXPECT_EQ(fits->FittedFontSize(), 40);

    // 85% of the width: the size goes down, the text fits and is not drawn smaller than it must.
    Text* shrunk = Label({wide * 0.85f, 60}, "Weiterspielen", 40, false);
    const int size = shrunk->FittedFontSize();
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 32);
    EXPECT_FALSE(shrunk->Overflows());
    EXPECT_LE(shrunk->Layout().preferredWidth, wide * 0.85f + 0.5f);
    EXPECT_GT(engine::MeasureTextWidth(*engine::Font::Default(), "Weiterspielen", size + 1.0f), wide * 0.85f);

    // Half the width is past the floor (70% of 40): drawn at the floor and said to overflow.
    Text* over = Label({wide * 0.5f, 60}, "Weiterspielen", 40, false);
    EXPECT_EQ(over->FittedFontSize(), 28);
    EXPECT_TRUE(over->Overflows());
    over->SetMinFontSize(10);
    EXPECT_LT(over->FittedFontSize(), 21);
    EXPECT_FALSE(over->Overflows());
}

TEST_F(TextFitTest, AWrappingTextKeepsItsSizeWhileItsLinesFitTheBoxHeight) {
    const float word = engine::MeasureTextWidth(*engine::Font::Default(), "puzzle", 30);
    // Two lines of 30 fit a box 70 high: wrapped at full size.
    Text* two = Label({word * 1.5f, 70}, "puzzle puzzle", 30, true);
    EXPECT_EQ(two->FittedFontSize(), 30);
    EXPECT_EQ(two->Layout().lineCount, 2);
    // One line high and too narrow for both words even at the floor: drawn at the floor, said
    // to overflow.
    Text* one = Label({word * 1.2f, 32}, "puzzle puzzle", 30, true);
    EXPECT_EQ(one->FittedFontSize(), 21);
    EXPECT_TRUE(one->Overflows());
    // Wide enough for one line at a smaller size: that size, no overflow.
    Text* smaller = Label({word * 1.8f, 32}, "puzzle puzzle", 30, true);
    EXPECT_LT(smaller->FittedFontSize(), 30);
    EXPECT_FALSE(smaller->Overflows());
    EXPECT_EQ(smaller->Layout().lineCount, 1);
}

TEST_F(TextFitTest, ChineseAndJapaneseBreakBetweenCharactersButNotBeforeClosingMarks) {
    engine::Font& font = *engine::Font::Default();
    engine::TextLayoutSettings s;
    s.size = 20;
    s.wrap = true;
    const std::string text = "\u3042\u3044\u3046\u3048\u304A\u3002";  // あいうえお。
    const float all = engine::MeasureTextWidth(font, text, 20);
    s.boxMax = {all * 0.6f, 200};
    engine::TextLayout l = engine::LayoutText(font, text, s);
    EXPECT_EQ(l.lineCount, 2);
    EXPECT_LE(l.preferredWidth, all * 0.6f);
    // The full stop stays with the character before it: a box one mark short of the whole
    // line puts the last two characters on the second line.
    const float mark = engine::MeasureTextWidth(font, "\u3002", 20);
    s.boxMax = {all - mark * 0.5f, 200};
    l = engine::LayoutText(font, text, s);
    ASSERT_EQ(l.lineCount, 2);
    EXPECT_NEAR(l.preferredWidth, engine::MeasureTextWidth(font, "\u3042\u3044\u3046\u3048", 20), 0.01f);
    // Latin words still break only at spaces.
    s.boxMax = {engine::MeasureTextWidth(font, "pieces", 20) * 0.5f, 200};
    EXPECT_EQ(engine::LayoutText(font, "pieces", s).lineCount, 1);
}

void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST_F(TextFitTest, AKeyedLabelWritesItselfAnewWhenTheLanguageChanges) {
    testsupport::TempDir dir;
    Put(dir.path() / "Strings/en.json", R"({"language.name": "English", "done": {"one": "{count} piece placed", "other": "{count} pieces placed"}})");
    Put(dir.path() / "Strings/de.json", R"({"language.name": "Deutsch", "done": {"one": "{count} Teil gelegt", "other": "{count} Teile gelegt"}})");
    engine::Paths::AddAssetOverlay(dir.str());

    Text* t = Label({600, 60}, "", 28, false);
    t->SetKey("done", {{"count", 1200}});
    EXPECT_EQ(t->text(), "1,200 pieces placed");
    ASSERT_TRUE(engine::Strings::SetLanguage("de"));
    EXPECT_EQ(t->text(), "1.200 Teile gelegt");
    t->SetKey("done", {{"count", 1}});
    EXPECT_EQ(t->text(), "1 Teil gelegt");
    // A text of its own stays as it is.
    t->SetText("42");
    ASSERT_TRUE(engine::Strings::SetLanguage("en"));
    EXPECT_EQ(t->text(), "42");
    EXPECT_TRUE(t->key().empty());
}

}  // namespace

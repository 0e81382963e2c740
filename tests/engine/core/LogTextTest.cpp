// Outside text in log lines: quoted, its control characters and stray bytes escaped, cut short.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using namespace std::string_literals;

TEST(LogTextTest, OutsideTextCannotBreakOrForgeALogLine) {
    struct Case {
        std::string text, quoted;
    };
    const Case cases[] = {
        {"plain text", R"("plain text")"},
        {"line\nE forged error", R"("line\nE forged error")"},
        {"nul \0 and \xff byte"s, R"("nul \x00 and \xff byte")"},
        {"tab\tcr\r bell\x07 del\x7f", R"("tab\tcr\r bell\x07 del\x7f")"},
        {R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
        {"Ünïcode ✓ kept", R"("Ünïcode ✓ kept")"},
        {"cut \xe2\x9c", R"("cut \xe2\x9c")"},  // half a character at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(engine::LogQuote(c.text), c.quoted);
    }
}

TEST(LogTextTest, LongTextIsCutWithItsLengthAndNeverHalfACharacter) {
    const std::string text(973460, 'x');
    const std::string quoted = engine::LogQuote(text);
    EXPECT_EQ(quoted, "\"" + std::string(300, 'x') + "\"... (973460 bytes)");
    // A two-byte character across the cut is left out whole.
    const std::string accents = std::string(299, 'a') + "é" + "tail";
    EXPECT_EQ(engine::LogQuote(accents), "\"" + std::string(299, 'a') + "\"... (" + std::to_string(accents.size()) + " bytes)");
    EXPECT_EQ(engine::LogExcerpt("a\nb", 120), "a\\nb");
}

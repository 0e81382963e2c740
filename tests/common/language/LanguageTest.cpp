// The language a run starts in, and what switching it changes: the texts, the order of the CJK
// faces behind the main font, and (when the player chooses) the remembered choice.
#include "common/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "engine/io/Strings.h"
#include "engine/render/Font.h"
#include "support/TestApp.h"

namespace {

// Sets the locale variables for one test and puts the machine's back afterwards.
class Environment {
public:
    Environment() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~Environment() {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

class LanguageTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        GameLanguage::Use("en");
        EngineTest::TearDown();
    }
    Environment env;
};

TEST_F(LanguageTest, TheCommandLineThenTheChoiceThenTheSystemThenEnglish) {
    EXPECT_EQ(GameLanguage::StartLanguage(""), "en");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(GameLanguage::StartLanguage(""), "de");
    setenv("LANGUAGE", "sv:ru", 1);
    EXPECT_EQ(GameLanguage::StartLanguage(""), "ru");
    engine::Prefs::SetString(GameLanguage::PREF_KEY, "pt-BR");
    EXPECT_EQ(GameLanguage::StartLanguage(""), "pt-BR");
    EXPECT_EQ(GameLanguage::StartLanguage("ko"), "ko");
    // A remembered code the game no longer ships is passed over.
    engine::Prefs::SetString(GameLanguage::PREF_KEY, "xx");
    EXPECT_EQ(GameLanguage::StartLanguage(""), "ru");
}

TEST_F(LanguageTest, UsingALanguageSwitchesTheTextsAndPutsItsOwnFaceFirst) {
    const auto& font = engine::Font::Default();
    struct Case {
        const char* code;
        char32_t ownCharacter;  // a character of that language's texts only
    };
    for (const Case c : {Case{"ja", U'ピ'}, Case{"ko", U'요'}, Case{"zh-Hans", U'这'}}) {
        ASSERT_TRUE(GameLanguage::Use(c.code)) << c.code;
        EXPECT_EQ(engine::Strings::Language(), c.code);
        ASSERT_EQ(font->fallbacks().size(), 3u) << c.code;
        EXPECT_TRUE(font->fallbacks()[0]->HasGlyph(c.ownCharacter)) << c.code;
    }
    // Every face stays behind a Latin language too: the list of languages draws in any of them.
    ASSERT_TRUE(GameLanguage::Use("de"));
    EXPECT_EQ(engine::Strings::Get("options.title"), "Optionen");
    EXPECT_EQ(font->fallbacks().size(), 3u);
    for (char32_t ch : {U'語', U'국', U'简'}) {
        bool found = false;
        for (const auto& face : font->fallbacks()) found = found || face->HasGlyph(ch);
        EXPECT_TRUE(found) << static_cast<uint32_t>(ch);
    }
    // An unknown code changes nothing.
    EXPECT_FALSE(GameLanguage::Use("xx"));
    EXPECT_EQ(engine::Strings::Language(), "de");
    EXPECT_FALSE(engine::Prefs::HasKey(GameLanguage::PREF_KEY)) << "using a language is not choosing it";
}

TEST_F(LanguageTest, AChoiceIsRememberedAndAFailedOneIsNot) {
    ASSERT_TRUE(GameLanguage::Choose("fr"));
    EXPECT_EQ(engine::Prefs::GetString(GameLanguage::PREF_KEY), "fr");
    EXPECT_EQ(engine::Strings::Language(), "fr");
    EXPECT_FALSE(GameLanguage::Choose("xx"));
    EXPECT_EQ(engine::Prefs::GetString(GameLanguage::PREF_KEY), "fr");
}

}  // namespace

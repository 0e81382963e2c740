// The language row of the options and the list it opens, played with taps.
#include <gtest/gtest.h>

#include "common/Language.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/io/Strings.h"
#include "engine/ui/Text.h"
#include "screens/UILanguage.h"
#include "screens/UIOption.h"
#include "screens/game/GameFixture.h"
#include "support/SceneControl.h"

namespace {

// Opens the options, taps the language row and picks German from the list that appears, with the
// real screens answering the taps. The entries are checked against the languages the string tables
// report, and the choice is then followed into the active language, the stored preference and the
// texts of the options below. German stays active after the tap, so teardown switches back to
// English before the base fixture takes the scene down.
class LanguageChoiceTest : public gametest::GameTest {
protected:
    void TearDown() override {
        GameLanguage::Use("en");
        gametest::GameTest::TearDown();
    }
    static std::string TextOf(engine::GameObject* go, std::string_view path) {
        engine::Transform* t = go->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
};

TEST_F(LanguageChoiceTest, EveryLanguageIsListedByItsOwnNameAndATapSwitchesToItAndIsRemembered) {
    Build();
    testsupport::Control()->ShowOption();
    engine::Ref<UIOption> option = testsupport::Control()->uiOption;
    ASSERT_TRUE(option);
    Frames(40);
    engine::GameObject* row = option->transform()->Find("Panel/Language")->gameObject();
    EXPECT_EQ(TextOf(row, "Current/Label"), "English");
    Click(CenterOf(row));
    engine::Ref<UILanguage> list = testsupport::Control()->popups.uiLanguage;
    ASSERT_TRUE(list) << "the row opens the list";
    Frames(40);

    const auto languages = engine::Strings::Languages();
    ASSERT_EQ(list->mChoices.size(), engine::Strings::ShippedCodes().size());
    // Entries are matched by index, so the list must keep the order of Languages().
    for (size_t i = 0; i < languages.size(); ++i) {
        const auto& choice = list->mChoices[i];
        EXPECT_EQ(choice.code, languages[i].code);
        EXPECT_EQ(TextOf(choice.background->gameObject(), "Name/Label"), languages[i].name);
        EXPECT_EQ(choice.background->color(), choice.code == "en" ? list->mMarkColor : list->mPlainColor)
            << choice.code;
    }
    EXPECT_EQ(languages[1].name, "Deutsch");
    EXPECT_EQ(languages[11].name, "日本語");

    // Index 1 is Deutsch, as asserted above.
    Click(CenterOf(list->mChoices[1].background->gameObject()));
    EXPECT_EQ(engine::Strings::Language(), "de");
    EXPECT_EQ(engine::Prefs::GetString(GameLanguage::PREF_KEY), "de");
    ASSERT_TRUE(RunUntil([&] { return !list; }, 120)) << "the list closes after the choice";
    // The options under it speak German at once.
    EXPECT_EQ(TextOf(row, "Current/Label"), "Deutsch");
    EXPECT_EQ(TextOf(row, "Caption/Label"), engine::Strings::Get("options.language"));
    // Without this, a caption still in English would pass if the lookup above returned English
    // too.
    EXPECT_NE(TextOf(row, "Caption/Label"), "Language");
}

}  // namespace

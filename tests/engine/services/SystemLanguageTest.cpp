/*
 * Checks the two steps from the system's language settings to one language code, mostly as tables
 * of inputs and expected results. LanguagesFromEnvironment gets the settings as arguments, so no
 * case has to set a real variable, and returns tags in order of preference with suffixes such as
 * .UTF-8 still on them. BestLanguage accepts tags in that raw form and picks a shipped code or the
 * given fallback.
 */
#include "engine/platform/services/SystemLanguage.h"

#include <gtest/gtest.h>

namespace {
using engine::BestLanguage;
using engine::LanguagesFromEnvironment;
using Tags = std::vector<std::string>;

// The expected results below depend on this list: pt-PT gives pt-BR only because no other
// Portuguese is here.
const Tags kShipped{"en", "de", "fr", "es", "pt-BR", "it", "nl", "pl", "tr", "ru", "uk", "ja", "ko", "zh-Hans", "id"};

TEST(SystemLanguage, EnvironmentFollowsTheDesktopRule) {
    // Null stands for a variable that is not set; an empty one must count the same.
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        Tags want;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de_DE.UTF-8"}},
        {"", "", "", "", {}},
        {nullptr, nullptr, nullptr, nullptr, {}},
        // LANGUAGE's list comes first, empty entries skipped, then the locale.
        {"fr_CA::en", nullptr, nullptr, "de_DE.UTF-8", {"fr_CA", "en", "de_DE.UTF-8"}},
        // LC_ALL beats LC_MESSAGES beats LANG.
        {nullptr, "ru_RU.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8", {"ru_RU.UTF-8"}},
        {nullptr, "", "ja_JP.UTF-8", "de_DE.UTF-8", {"ja_JP.UTF-8"}},
        // The C locale asks for no language, whatever LANGUAGE says.
        {"de", "C", nullptr, "fr_FR.UTF-8", {}},
        {"de", nullptr, nullptr, "C.UTF-8", {}},
        {"de", nullptr, nullptr, "POSIX", {}},
    };
    // Null must not be streamed as a string, so it prints as a dash.
    for (const auto& c : cases)
        EXPECT_EQ(LanguagesFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.want)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(SystemLanguage, BestShippedLanguageForWhatTheSystemAsks) {
    struct Case {
        Tags wanted;
        std::string want;
    };
    // The order of the wanted tags decides, not the shipped order: nl-BE before de gives nl,
    // though de is shipped first.
    const Case cases[] = {
        {{"de_DE.UTF-8"}, "de"},
        {{"de-AT"}, "de"},
        {{"pt_BR.UTF-8"}, "pt-BR"},
        {{"pt-PT"}, "pt-BR"},
        {{"PT-br"}, "pt-BR"},
        {{"zh_CN.UTF-8"}, "zh-Hans"},
        {{"zh-Hans-CN"}, "zh-Hans"},
        {{"zh"}, "zh-Hans"},
        {{"zh-SG"}, "zh-Hans"},
        // A Traditional Chinese reader gets the next language asked for, else the fallback.
        {{"zh-TW", "ja"}, "ja"},
        {{"zh-Hant-HK"}, "en"},
        {{"zh_HK.UTF-8"}, "en"},
        {{"sv_SE.UTF-8", "nl-BE", "de"}, "nl"},
        {{"in_ID"}, "id"},
        {{"uk_UA.UTF-8@euro"}, "uk"},
        {{"ko-KR"}, "ko"},
        {{"en-GB", "fr"}, "en"},
        {{"sv", "fi"}, "en"},
        {{""}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        std::string asked;
        for (const auto& w : c.wanted) asked += w + " ";
        EXPECT_EQ(BestLanguage(c.wanted, kShipped, "en"), c.want) << asked;
    }
}

TEST(SystemLanguage, RegionOfTheTagPicksAmongCodesOfOneLanguage) {
    // pt-BR stands first, so matching on the language alone would give it for pt_PT too.
    const Tags shipped{"en", "pt-BR", "pt-PT"};
    EXPECT_EQ(BestLanguage({"pt_PT.UTF-8"}, shipped, "en"), "pt-PT");
    EXPECT_EQ(BestLanguage({"pt-BR"}, shipped, "en"), "pt-BR");
}

}  // namespace

// The shipped string tables against English: every language has each key English has, a text
// with a count in each plural form its rules need (and none they do not know), and names the
// arguments English names.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "engine/io/Paths.h"
#include "engine/io/Strings.h"
#include "support/TestApp.h"

using engine::PluralCategory;
using engine::StringTable;
using engine::Strings;

namespace {

// Collects the names inside braces, with or without a zero-padding suffix: "{count:00} of {total}"
// gives count and total. The result is a set, so a name used twice counts once and word order,
// which differs between languages, does not matter.
std::set<std::string> ArgumentsOf(const std::string& text) {
    static const std::regex brace("\\{([A-Za-z0-9_]+)(:0+)?\\}");
    std::set<std::string> names;
    // Group 1 is the bare name, so "{count}" and "{count:00}" compare as equal.
    for (std::sregex_iterator it(text.begin(), text.end(), brace), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

// For a text with plural forms this is the union over the forms. A form that spells its number
// out, such as "1" beside "{count}", therefore still leaves count in the result.
std::set<std::string> ArgumentsOf(const StringTable::Entry& e) {
    if (e.plural.empty()) return ArgumentsOf(e.text);
    std::set<std::string> all;
    for (const auto& [c, text] : e.plural) all.merge(ArgumentsOf(text));
    return all;
}

// The set is sorted, so messages come out the same on every run. An empty set gives "{}".
std::string Names(const std::set<std::string>& s) {
    std::string out;
    for (const std::string& n : s) out += (out.empty() ? "" : ", ") + n;
    return "{" + out + "}";
}

// What is wrong with `table` (language `code`) measured against English; empty when nothing is.
std::vector<std::string> Faults(const std::string& code, const StringTable& table, const StringTable& english) {
    std::vector<std::string> faults;
    // The forms come from the language's rules, not from the table, so they can be checked both
    // ways: forms that are lacking and forms that are not used.
    const std::vector<PluralCategory> needed = engine::PluralCategoriesOf(code);
    for (const auto& [key, en] : english.entries) {
        auto it = table.entries.find(key);
        if (it == table.entries.end()) {
            faults.push_back(key + " is missing");
            continue;
        }
        const StringTable::Entry& e = it->second;
        // A key whose shape differs from English gets this one fault and no more. Comparing forms
        // or arguments after that would only add follow-on messages.
        if (en.plural.empty() != e.plural.empty()) {
            faults.push_back(key + (en.plural.empty() ? " has plural forms, English one text" : " is one text, English has plural forms"));
            continue;
        }
        for (PluralCategory c : needed)
            if (!e.plural.empty() && !e.plural.count(c))
                faults.push_back(key + " lacks the form \"" + engine::PluralCategoryName(c) + "\"");
        for (const auto& [c, text] : e.plural)
            if (std::find(needed.begin(), needed.end(), c) == needed.end())
                faults.push_back(key + " has the form \"" + engine::PluralCategoryName(c) + "\", which " + code + " does not use");
        const std::set<std::string> want = ArgumentsOf(en), have = ArgumentsOf(e);
        std::set<std::string> unknown;
        for (const std::string& n : have)
            if (!want.count(n)) unknown.insert(n);
        // An unknown name is reported alone: "{nom}" in place of "{name}" is one fault, not also a
        // missing argument. Leaving a name out is a fault only for a single text, since plural
        // forms may do without the number.
        if (!unknown.empty()) faults.push_back(key + " names " + Names(unknown) + ", which English does not");
        else if (e.plural.empty() && have != want) faults.push_back(key + " names " + Names(have) + ", English " + Names(want));
        if (e.plural.empty() && e.text.empty()) faults.push_back(key + " is empty");
    }
    // The first loop walks English keys only, so extra keys in the table need this pass the other
    // way.
    for (const auto& [key, e] : table.entries)
        if (!english.entries.count(key)) faults.push_back(key + " is no key of English");
    return faults;
}

class StringTablesTest : public testsupport::EngineTest {
protected:
    // This override replaces the base SetUp, which therefore has to be called here. The asset root
    // is set before a test body asks for a table.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetAssetRoot(POLY_ASSET_DIR_SOURCE);
    }
};

TEST_F(StringTablesTest, EveryShippedLanguageSaysWhatEnglishSays) {
    const StringTable* english = Strings::Table("en");
    ASSERT_NE(english, nullptr) << "assets/Strings/en.json is missing or unreadable";
    // The comparison of language names below uses at(), which throws if the key is absent.
    ASSERT_TRUE(english->entries.count("language.name"));
    // English's own plural texts have the forms English needs.
    EXPECT_EQ(Faults("en", *english, *english), std::vector<std::string>{});
    int others = 0;
    for (const std::string& code : Strings::ShippedCodes()) {
        if (code == "en") continue;
        const StringTable* table = Strings::Table(code);
        if (!table) continue;
        ++others;
        // All faults of a language are joined into one message, so a single run shows everything
        // there is to mend in it.
        std::ostringstream all;
        for (const std::string& f : Faults(code, *table, *english)) all << "\n  " << f;
        EXPECT_TRUE(all.str().empty()) << code << ".json:" << all.str();
        // Catches a table that still carries English's own name for itself.
        EXPECT_NE(table->entries.at("language.name").text, english->entries.at("language.name").text) << code;
    }
    for (const auto& l : Strings::Languages()) EXPECT_FALSE(l.name.empty()) << l.code;
    // The one added is English, which the loop skips; a code without a table is not counted.
    EXPECT_EQ(static_cast<size_t>(others + 1), Strings::Languages().size());
}

// The checks themselves, on small tables: each fault a translation can have is found.
TEST(StringTableFaults, FindEachKindOfMistake) {
    // The parse result is dereferenced at once, so each JSON text in this test has to parse.
    auto parse = [](const char* json) { return *engine::ParseStringTable(json); };
    const StringTable en = parse(R"({"a": "Hello {name}", "n": {"one": "{count} piece", "other": "{count} pieces"}})");
    struct Case {
        const char* code;
        const char* json;
        const char* fault;  // a part of the one fault expected; null: none
    };
    // In the last case the form "1" lacks {count}, yet only the extra key z is reported, because
    // the other form supplies the name.
    const Case cases[] = {
        {"de", R"({"a": "Hallo {name}", "n": {"one": "{count} Teil", "other": "{count} Teile"}})", nullptr},
        {"ja", R"({"a": "{name}さん", "n": {"other": "{count}ピース"}})", nullptr},
        {"de", R"({"n": {"one": "{count} Teil", "other": "{count} Teile"}})", "a is missing"},
        {"ru", R"({"a": "Привет {name}", "n": {"one": "{count} деталь", "many": "{count} деталей", "other": "{count} детали"}})",
         "lacks the form \"few\""},
        {"ja", R"({"a": "{name}", "n": {"one": "{count}", "other": "{count}"}})", "\"one\", which ja does not use"},
        {"de", R"({"a": "Hallo {nom}", "n": {"one": "{count} Teil", "other": "{count} Teile"}})", "names {nom}, which English does not"},
        {"de", R"({"a": "Hallo", "n": {"one": "{count} Teil", "other": "{count} Teile"}})", "names {}, English {name}"},
        {"de", R"({"a": "Hallo {name}", "n": "Teile"})", "is one text, English has plural forms"},
        {"de", R"({"a": "Hallo {name}", "n": {"one": "1", "other": "{count}"}, "z": "?"})", "z is no key of English"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = Faults(c.code, parse(c.json), en);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.json << ": " << (faults.empty() ? "" : faults[0]);
            continue;
        }
        // Exactly one fault is expected, which also shows that a mistake sets off no second
        // message. It must hold before faults[0] is read.
        ASSERT_EQ(faults.size(), 1u) << c.json;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

}  // namespace

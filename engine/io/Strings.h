#pragma once
// The player's texts by key, in the player's language. Each language is a flat JSON table in the
// asset folders, "Strings/<code>.json": "key": "text", or for a text that shows a count
// "key": {"one": "...", "other": "..."} with the plural categories the language uses. Arguments
// are named in braces ("{count} pieces"); a number argument is written with the language's digit
// grouping, and the argument "count" picks the plural form. A key the language lacks falls back
// to English, and one English lacks too shows the key; each such key is logged once.
//
// The interface re-reads its texts when the language changes: a label bound to a key (Text::SetKey)
// compares Strings::Version() with the version it was written in.
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An argument that is itself a text of the table ("daily.month.5"), read in the language the
// text around it is read in.
struct TextKey {
    std::string key;
    bool operator==(const TextKey&) const = default;
};

// One named argument of a text: a whole number, a text, or a key of the table.
struct TextArg {
    template <std::integral T>
    TextArg(std::string n, T v) : name(std::move(n)), isNumber(true), number(static_cast<long long>(v)) {}
    TextArg(std::string n, std::string v) : name(std::move(n)), text(std::move(v)) {}
    TextArg(std::string n, const char* v) : name(std::move(n)), text(v) {}
    TextArg(std::string n, TextKey k) : name(std::move(n)), text(std::move(k.key)), isKey(true) {}

    std::string name;
    bool isNumber = false;
    long long number = 0;
    std::string text;  // the text, or the key
    bool isKey = false;

    bool operator==(const TextArg&) const = default;
};
using TextArgs = std::vector<TextArg>;

// CLDR's cardinal plural categories.
enum class PluralCategory { Zero, One, Two, Few, Many, Other };
// "zero", "one", "two", "few", "many", "other"; nullopt for any other name.
std::optional<PluralCategory> PluralCategoryFromName(std::string_view name);
const char* PluralCategoryName(PluralCategory c);
// The category of a whole number in a language (CLDR's rules for the shipped languages; a
// language without rules of its own follows English).
PluralCategory PluralFor(std::string_view language, long long n);
// The categories a language's texts with a count need: those whole numbers fall in, and "other".
std::vector<PluralCategory> PluralCategoriesOf(std::string_view language);

// A whole number with the language's digit grouping ("12,500", "12.500", "12 500").
std::string FormatNumber(std::string_view language, long long n);

// One language's table: each key's text, or its forms by plural category.
struct StringTable {
    struct Entry {
        std::string text;                               // a plain text
        std::map<PluralCategory, std::string> plural;  // a text with a count (non-empty)
    };
    std::map<std::string, Entry, std::less<>> entries;
};
// Reads a table from its JSON text; nullopt (and `error` says why) when the text is no JSON
// object, or an entry is neither a text nor an object of plural forms that are texts.
std::optional<StringTable> ParseStringTable(std::string_view json, std::string* error = nullptr);
// A text with its arguments put in, numbers grouped as `language` groups them ("{count}"), or
// with at least as many digits as the zeros after a colon and no grouping ("{day:00}" is "05");
// a brace naming no argument stays as it is.
std::string FormatText(std::string_view language, std::string_view text, const std::vector<TextArg>& args);

class Strings {
public:
    struct LanguageInfo {
        std::string code;  // "pt-BR"
        std::string name;  // its own name, "Português (Brasil)"
    };
    // The codes of the shipped languages, English first.
    static const std::vector<std::string>& ShippedCodes();
    // The shipped languages whose table is in the asset folders, each with its own name (the
    // table's "language.name"), in the order of ShippedCodes.
    static std::vector<LanguageInfo> Languages();

    // Switches to a shipped language whose table is there; false (and the language stays) for
    // any other code.
    static bool SetLanguage(std::string_view code);
    static std::string Language();
    // Changes whenever the language changes (or the tables are read again).
    static uint64_t Version();

    // The text of `key` in the current language with `args` put in.
    static std::string Get(std::string_view key, const TextArgs& args = {});
    // Whether the current language or English has `key`.
    static bool Has(std::string_view key);
    // A whole number grouped the current language's way.
    static std::string Number(long long n);

    // The table of a language as read from the asset folders (nullopt when it is missing or
    // unreadable); read once and kept.
    static const StringTable* Table(std::string_view code);
    // Forgets the tables read and goes back to English (the asset folders changed).
    static void Reset();
};

}  // namespace engine

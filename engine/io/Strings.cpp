/*
 * Turns a key and its arguments into display text through three layers. Pure functions at the top
 * hold the language rules (plural category, digit grouping, table parsing, brace substitution) and
 * touch no shared state. Below them one State, guarded by a mutex, holds the current language and
 * the tables, which are read on first use. A lookup takes the lock, finds the entry in the current
 * table or else in English, picks the plural form and then fills in the arguments. Helpers that
 * take a State& expect the lock to be held already, and since the mutex is not recursive they must
 * not call the public Strings methods that lock.
 */
#include "engine/io/Strings.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/io/Assets.h"

namespace engine {

namespace {

constexpr std::string_view kEnglish = "en";

// Zero has to be excluded because 0 % 1000000 is also 0; without that test Spanish would put 0
// under Many. 2000000 passes, 1500000 does not.
bool MillionRule(long long n) { return n != 0 && n % 1000000 == 0; }

// The digit grouping of a language: the separator between groups of three, and the fewest
// digits a number needs before it is grouped at all (Spanish and Polish leave 4-digit numbers whole).
struct Grouping {
    // A string and not a char, because the no-break spaces take more than one byte in UTF-8. It
    // points at literals, so a Grouping may be copied and kept freely.
    const char* separator;
    int minDigits;
};

Grouping GroupingOf(std::string_view lang) {
    static const char* kNbsp = "\u00A0";
    static const char* kNarrowNbsp = "\u202F";
    if (lang == "de" || lang == "pt-BR" || lang == "it" || lang == "nl" || lang == "tr" || lang == "id")
        return {".", 4};
    if (lang == "es") return {".", 5};
    if (lang == "fr") return {kNarrowNbsp, 4};
    if (lang == "pl") return {kNbsp, 5};
    if (lang == "ru" || lang == "uk") return {kNbsp, 4};
    // Besides English this serves Japanese, Korean, Simplified Chinese and any code not named
    // above.
    return {",", 4};
}

}  // namespace

std::optional<PluralCategory> PluralCategoryFromName(std::string_view name) {
    static const std::pair<std::string_view, PluralCategory> kNames[] = {
        {"zero", PluralCategory::Zero}, {"one", PluralCategory::One},   {"two", PluralCategory::Two},
        {"few", PluralCategory::Few},   {"many", PluralCategory::Many}, {"other", PluralCategory::Other}};
    for (const auto& [n, c] : kNames)
        if (n == name) return c;
    return std::nullopt;
}

// Other leaves the switch and shares the final return, so a value outside the enum also reads as
// "other".
const char* PluralCategoryName(PluralCategory c) {
    switch (c) {
        case PluralCategory::Zero: return "zero";
        case PluralCategory::One: return "one";
        case PluralCategory::Two: return "two";
        case PluralCategory::Few: return "few";
        case PluralCategory::Many: return "many";
        case PluralCategory::Other: break;
    }
    return "other";
}

// The tests on the last two digits keep the teens apart. In Russian 21 is One but 11 is Many, and
// 22 is Few but 12 is Many. Polish gives One to 1 alone, so 21 is Many there. French and Brazilian
// Portuguese count 0 as One, while Spanish and Italian do not.
PluralCategory PluralFor(std::string_view lang, long long n) {
    if (n < 0) n = -n;
    const long long mod10 = n % 10, mod100 = n % 100;
    if (lang == "ja" || lang == "ko" || lang == "zh-Hans" || lang == "id") return PluralCategory::Other;
    if (lang == "ru" || lang == "uk") {
        if (mod10 == 1 && mod100 != 11) return PluralCategory::One;
        if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14)) return PluralCategory::Few;
        return PluralCategory::Many;
    }
    if (lang == "pl") {
        if (n == 1) return PluralCategory::One;
        if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14)) return PluralCategory::Few;
        return PluralCategory::Many;
    }
    if (lang == "fr" || lang == "pt-BR") {
        if (n == 0 || n == 1) return PluralCategory::One;
        return MillionRule(n) ? PluralCategory::Many : PluralCategory::Other;
    }
    if (lang == "es" || lang == "it") {
        if (n == 1) return PluralCategory::One;
        return MillionRule(n) ? PluralCategory::Many : PluralCategory::Other;
    }
    // English, German, Dutch, Turkish and any language without rules of its own.
    return n == 1 ? PluralCategory::One : PluralCategory::Other;
}

// The set sorts by enum order, so the result has no duplicates and ends with Other. Polish yields
// One, Few, Many, Other: Other is in from the start although no whole number falls in it there,
// because Resolve uses it when a text has no count.
std::vector<PluralCategory> PluralCategoriesOf(std::string_view lang) {
    // Every category a whole number falls in shows within the first 1,000,000 numbers and at
    // the million; the rules above repeat after that.
    std::set<PluralCategory> seen{PluralCategory::Other};
    // Covers each pair of last two digits at least twice, which is all the rules look at apart
    // from the exact values 0 and 1 and the millions.
    for (long long n = 0; n <= 200; ++n) seen.insert(PluralFor(lang, n));
    seen.insert(PluralFor(lang, 1000000));
    return {seen.begin(), seen.end()};
}

std::string FormatNumber(std::string_view lang, long long n) {
    const bool negative = n < 0;
    // The magnitude as unsigned so that the smallest long long has one too.
    unsigned long long m = negative ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string digits = std::to_string(m);
    const Grouping g = GroupingOf(lang);
    std::string out;
    // With a minimum of 5, Spanish writes 1234 whole but 12345 as "12.345".
    if (static_cast<int>(digits.size()) < g.minDigits) {
        out = digits;
    } else {
        // The leading group takes what is left over after groups of three: 1234567 has 7 digits,
        // so first is 1 and the result is "1", then ",234", then ",567". A length divisible by 3
        // must start with a full group, or the text would begin with a separator.
        const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
        out = digits.substr(0, first);
        for (size_t i = first; i < digits.size(); i += 3) {
            out += g.separator;
            out += digits.substr(i, 3);
        }
    }
    return negative ? "-" + out : out;
}

// All or nothing: one bad entry rejects the whole table. An empty object is refused too, so an
// entry whose plural map is empty is known to be a plain text, which Resolve relies on.
std::optional<StringTable> ParseStringTable(std::string_view json, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<StringTable> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The last argument turns exceptions off; broken JSON comes back as a discarded value, tested
    // on the next line.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    StringTable table;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        StringTable::Entry entry;
        if (it.value().is_string()) {
            entry.text = it.value().get<std::string>();
        } else if (it.value().is_object() && !it.value().empty()) {
            for (auto form = it.value().begin(); form != it.value().end(); ++form) {
                std::optional<PluralCategory> c = PluralCategoryFromName(form.key());
                if (!c) return fail("\"" + it.key() + "\" has the form \"" + form.key() + "\", no plural category");
                if (!form.value().is_string()) return fail("\"" + it.key() + "\"'s form \"" + form.key() + "\" is no text");
                entry.plural[*c] = form.value().get<std::string>();
            }
        } else {
            return fail("\"" + it.key() + "\" is neither a text nor plural forms");
        }
        table.entries.emplace(it.key(), std::move(entry));
    }
    return table;
}

// Copies the text piece by piece, with i just past the last closed brace. Inserted values go
// straight to the output and are not scanned again, so braces inside an argument stay literal.
std::string FormatText(std::string_view lang, std::string_view text, const std::vector<TextArg>& args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        const size_t close = text.find('}', open + 1);
        // An opening brace that is never closed ends the loop with i still before it, so the tail
        // appended at the end includes it unchanged.
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        std::string_view name = text.substr(open + 1, close - open - 1);
        // "{day:00}": a number with at least as many digits as zeros, ungrouped ("{n:0}" is only ungrouped).
        size_t width = 0;
        if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
            const std::string_view pattern = name.substr(colon + 1);
            // A pattern with anything but zeros leaves width at 0, and the number is then grouped
            // as if no pattern were given.
            if (!pattern.empty() && pattern.find_first_not_of('0') == std::string_view::npos) width = pattern.size();
            name = name.substr(0, colon);
        }
        auto arg = std::find_if(args.begin(), args.end(), [&](const TextArg& a) { return a.name == name; });
        if (arg == args.end()) {
            // Copied from the original text and not from name, so a pattern after the colon is
            // kept as well.
            out.append(text.substr(open, close - open + 1));
        } else if (arg->isNumber && width > 0) {
            std::string digits = std::to_string(arg->number < 0 ? -arg->number : arg->number);
            // Padding is done on the magnitude and the sign goes in front, so -5 with "00" becomes
            // "-05". A longer number is not cut: 123 stays "123".
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            out += (arg->number < 0 ? "-" : "") + digits;
        } else {
            out += arg->isNumber ? FormatNumber(lang, arg->number) : arg->text;
        }
        i = close + 1;
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

namespace {

struct State {
    std::mutex mutex;
    std::string language{kEnglish};
    // Raised under the mutex but read without it in Version(), hence atomic.
    std::atomic<uint64_t> version{1};
    // Tables read so far by code (null: looked for and not there).
    std::map<std::string, std::unique_ptr<StringTable>, std::less<>> tables;
    std::set<std::string, std::less<>> reported;  // "code/key" said once in the log
};

// Built on first use, so it is ready even for code that runs while other static objects are still
// being initialised.
State& S() {
    static State s;
    return s;
}

// Exists for its side effect: initialising it hands Strings::Reset to StaticResets before the
// value is set to true.
const bool kRegistered = (StaticResets::Add([] { Strings::Reset(); }), true);

// Under the lock.
const StringTable* TableLocked(State& s, std::string_view code) {
    auto it = s.tables.find(code);
    if (it != s.tables.end()) return it->second.get();
    std::unique_ptr<StringTable> table;
    const std::string path = "Strings/" + std::string(code);
    if (std::optional<std::string> text = Assets::TryReadText(path, {".json"})) {
        std::string error;
        if (std::optional<StringTable> parsed = ParseStringTable(*text, &error)) {
            table = std::make_unique<StringTable>(std::move(*parsed));
        } else {
            Log::Error("Strings: " + path + ".json is unreadable: " + error);
        }
    }
    // A failed read is stored as null, so the folders are not searched and the error is not logged
    // again until Reset. The tables sit behind unique_ptr, so the returned pointer stays valid as
    // other languages are added.
    return s.tables.emplace(std::string(code), std::move(table)).first->second.get();
}

void ReportOnce(State& s, std::string_view code, std::string_view key, std::string_view line) {
    std::string id = std::string(code) + "/" + std::string(key);
    if (s.reported.insert(std::move(id)).second) Log::Warning(line);
}

// lang must be the language of the table the entry came from, not necessarily the current one: an
// English fallback text needs English plurals and grouping.
std::string Resolve(const StringTable::Entry& entry, std::string_view lang, const TextArgs& args) {
    if (entry.plural.empty()) return FormatText(lang, entry.text, args);
    auto count = std::find_if(args.begin(), args.end(), [](const TextArg& a) { return a.name == "count" && a.isNumber; });
    // An argument named "count" that holds text does not qualify, and without a numeric one the
    // form is Other.
    PluralCategory c = count == args.end() ? PluralCategory::Other : PluralFor(lang, count->number);
    auto form = entry.plural.find(c);
    // Example: a Polish text with only "one" and "other" and a count of 3 asks for Few, finds none
    // and uses "other". If that is lacking too, the first form in enum order is shown; begin() is
    // valid because the map is not empty here.
    if (form == entry.plural.end()) form = entry.plural.find(PluralCategory::Other);
    if (form == entry.plural.end()) form = entry.plural.begin();
    return FormatText(lang, form->second, args);
}

}  // namespace

const std::vector<std::string>& Strings::ShippedCodes() {
    static const std::vector<std::string> kCodes = {"en", "de", "fr", "es", "pt-BR", "it", "nl", "pl",
                                                    "tr", "ru", "uk", "ja", "ko", "zh-Hans", "id"};
    return kCodes;
}

// Reads each shipped table not read yet, all under the lock, so the first call costs the most.
std::vector<Strings::LanguageInfo> Strings::Languages() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<LanguageInfo> out;
    for (const std::string& code : ShippedCodes()) {
        const StringTable* t = TableLocked(s, code);
        if (!t) continue;
        auto name = t->entries.find(std::string_view("language.name"));
        out.push_back({code, name != t->entries.end() ? name->second.text : code});
    }
    return out;
}

bool Strings::SetLanguage(std::string_view code) {
    const auto& codes = ShippedCodes();
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) return false;
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Loads the table before switching, so a missing or unreadable one leaves language and version
    // untouched. Choosing the current language again succeeds without raising the version, which
    // spares labels a needless re-read.
    if (!TableLocked(s, code)) return false;
    if (s.language != code) {
        s.language = std::string(code);
        ++s.version;
    }
    return true;
}

std::string Strings::Language() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.language;
}

uint64_t Strings::Version() { return S().version.load(std::memory_order_relaxed); }

namespace {

// Under the lock: the text of `key` in the current language (else English, else the key itself).
std::string GetLocked(State& s, std::string_view key, const TextArgs& given) {
    // Arguments that are keys are read first, in the same language.
    TextArgs args = given;
    for (TextArg& a : args)
        if (a.isKey) {
            // Calls itself and not Get, which would lock the mutex a second time. The inner text
            // receives no arguments, so the recursion ends after one level and any braces in it
            // stay as they are.
            a.text = GetLocked(s, a.text, {});
            a.isKey = false;
        }
    if (const StringTable* t = TableLocked(s, s.language)) {
        auto it = t->entries.find(key);
        if (it != t->entries.end()) return Resolve(it->second, s.language, args);
    }
    if (s.language != kEnglish) {
        // Logged before English is tried. A key missing in both therefore gives two warnings,
        // under separate ids such as "fr/key" and "en/key".
        ReportOnce(s, s.language, key,
                   "Strings: \"" + std::string(key) + "\" is missing in " + s.language + "; English is shown");
        if (const StringTable* en = TableLocked(s, kEnglish)) {
            auto it = en->entries.find(key);
            if (it != en->entries.end()) return Resolve(it->second, kEnglish, args);
        }
    }
    ReportOnce(s, kEnglish, key, "Strings: \"" + std::string(key) + "\" is missing in English; the key is shown");
    return std::string(key);
}

}  // namespace

std::string Strings::Get(std::string_view key, const TextArgs& args) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return GetLocked(s, key, args);
}

// Unlike Get, this does not report a missing key, so it suits probing for optional texts.
bool Strings::Has(std::string_view key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    for (std::string_view code : {std::string_view(s.language), kEnglish}) {
        const StringTable* t = TableLocked(s, code);
        if (t && t->entries.find(key) != t->entries.end()) return true;
    }
    return false;
}

// Language() returns a copy and releases the lock, so the formatting runs without it.
std::string Strings::Number(long long n) { return FormatNumber(Language(), n); }

// The table stays owned by the store, and the pointer is valid only until Reset clears the tables.
const StringTable* Strings::Table(std::string_view code) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return TableLocked(s, code);
}

void Strings::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.tables.clear();
    s.reported.clear();
    s.language = std::string(kEnglish);
    // Raised even if the language was English already, because the tables read next may hold
    // different texts and labels must fetch theirs again.
    ++s.version;
}

}  // namespace engine

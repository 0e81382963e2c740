/*
 * Gathers the languages the system asks for and matches them against the codes a program ships.
 * The platform half turns a newline-joined browser list or four environment values into an ordered
 * list of raw tags. The matching half cuts tags of both sides into lower-case subtags, so spelling
 * differences such as "pt_BR" and "pt-BR" vanish before comparison. Nothing is kept between calls.
 */
#include "engine/platform/services/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
bool Set(const char* v) { return v && *v; }

// A tag cut into lower-case subtags: "de_DE.UTF-8@euro" -> {"de", "de"}, "zh-Hans-CN" -> {"zh", "hans", "cn"}.
std::vector<std::string> Subtags(std::string_view tag) {
    // With neither mark present both finds give npos, so the whole tag stays.
    tag = tag.substr(0, std::min(tag.find('.'), tag.find('@')));
    std::vector<std::string> out;
    std::string part;
    for (char c : tag) {
        if (c == '-' || c == '_') {
            out.push_back(part);
            part.clear();
        } else {
            part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    // Runs even for an empty tag, so the result has at least one element and callers may read
    // index 0 unchecked.
    out.push_back(part);
    // The system's old name for Indonesian.
    if (out[0] == "in") out[0] = "id";
    return out;
}

// Skips the language itself and looks only at script, region and later subtags; `tags` must not be
// empty.
bool Has(const std::vector<std::string>& tags, std::string_view t) {
    return std::find(tags.begin() + 1, tags.end(), t) != tags.end();
}

// Chinese is told apart by its script, which a tag may give by region alone.
std::string ChineseScript(const std::vector<std::string>& tags) {
    if (Has(tags, "hant") || Has(tags, "tw") || Has(tags, "hk") || Has(tags, "mo")) return "hant";
    return "hans";
}

#ifdef __EMSCRIPTEN__
// navigator.languages joined by newlines (navigator.language alone in an old browser), written into
// `out` when it fits; returns the bytes it takes, without the terminating zero.
EM_JS(int, poly_web_languages, (char* out, int size), {
    var n = globalThis.navigator || {};
    var list = n.languages && n.languages.length ? Array.from(n.languages) : (n.language ? [n.language] : []);
    var joined = list.join('\n');
    stringToUTF8(joined, out, size);
    return lengthBytesUTF8(joined);
});
#endif
}  // namespace

std::vector<std::string> LanguagesFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                                  const char* lang) {
    const char* locale = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : Set(lang) ? lang : nullptr;
    if (locale) {
        const std::string_view l(locale);
        // Returns before LANGUAGE is read, so "C.UTF-8" with LANGUAGE "de:fr" gives an empty list.
        // With no locale set at all, LANGUAGE still counts.
        if (l == "C" || l == "POSIX" || l.starts_with("C.")) return {};
    }
    std::vector<std::string> out;
    if (Set(language)) {
        std::string_view rest(language);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string_view one = rest.substr(0, colon);
            // Empty entries are dropped: "de::fr" gives "de" and "fr".
            if (!one.empty()) out.emplace_back(one);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    if (locale) out.emplace_back(locale);
    return out;
}

std::string BestLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& shipped,
                         const std::string& fallback) {
    for (const auto& w : wanted) {
        const auto want = Subtags(w);
        if (want[0].empty()) continue;
        const std::string* best = nullptr;
        int bestScore = 0;
        for (const auto& code : shipped) {
            const auto have = Subtags(code);
            if (have[0] != want[0]) continue;
            int score = 1;
            bool fits = true;
            for (size_t i = 1; i < have.size(); ++i) {
                // A four-letter subtag of a Chinese code is a script: a mismatch rules the code
                // out, a match adds no score.
                if (want[0] == "zh" && have[i].size() == 4) fits = fits && have[i] == ChineseScript(want);
                else if (Has(want, have[i])) ++score;
            }
            // A bare "zh" code counts as Simplified.
            if (want[0] == "zh" && have.size() == 1) fits = ChineseScript(want) == "hans";
            // Strictly greater, so the earlier shipped code wins a tie. For "pt_BR.UTF-8", "pt"
            // scores 1 and "pt-BR" scores 2.
            if (fits && score > bestScore) {
                best = &code;
                bestScore = score;
            }
        }
        // The player's order outranks the score: a later wish is tried only when this one matched
        // nothing.
        if (best) return *best;
    }
    return fallback;
}

std::vector<std::string> SystemLanguages() {
#ifdef __EMSCRIPTEN__
    std::string joined(256, '\0');
    const int needed = poly_web_languages(joined.data(), static_cast<int>(joined.size()));
    // The terminating zero needs a byte too: 255 bytes fit the first buffer, 256 call for a second
    // pass with 257.
    if (needed >= static_cast<int>(joined.size())) {
        joined.assign(static_cast<size_t>(needed) + 1, '\0');
        poly_web_languages(joined.data(), static_cast<int>(joined.size()));
    }
    // Cuts the terminator and unused zeros, which would otherwise end up in the last tag.
    joined.resize(static_cast<size_t>(std::min<int>(needed, static_cast<int>(joined.size()) - 1)));
    std::vector<std::string> out;
    std::string_view rest(joined);
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        if (nl != 0) out.emplace_back(rest.substr(0, nl));
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    }
    return out;
#else
    return LanguagesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                    std::getenv("LANG"));
#endif
}

}  // namespace engine

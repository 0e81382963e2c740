#pragma once
// The languages the player's system asks for, most wanted first, as the system spells them
// ("de_DE.UTF-8", "pt-BR", "zh-Hans-CN"): the desktop's environment, or the browser's
// navigator.languages in the page.
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> SystemLanguages();

// The desktop's rule on the environment's values (null or empty when unset): the locale is the
// first set of LC_ALL, LC_MESSAGES and LANG; LANGUAGE's colon-separated list comes before it,
// unless the locale is "C" or "POSIX", which asks for no language at all.
std::vector<std::string> LanguagesFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                                  const char* lang);

// The first of `wanted` (as SystemLanguages spells them) that one of `shipped` (codes such as "de",
// "pt-BR", "zh-Hans") serves; `fallback` when none does. A code serves a tag of its language
// ("de" serves "de_AT.UTF-8", "pt-BR" serves "pt_PT"), and a code with a script or region is
// preferred when the tag names it. Chinese asks for its script: "zh_CN", "zh-SG" and "zh-Hans"
// are Simplified, "zh_TW", "zh-HK", "zh-MO" and "zh-Hant" Traditional, and a shipped
// Simplified table does not serve a Traditional reader.
std::string BestLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& shipped,
                         const std::string& fallback);

}  // namespace engine

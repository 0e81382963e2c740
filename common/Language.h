#pragma once
// The language the game speaks. A run starts in the language given on the command line, else the
// one the player chose in the options (kept in the preference "language"), else the best the
// system asks for, else English. Switching it re-reads every keyed text at once and puts the
// language's own CJK face first among the fonts' fallbacks (a Japanese reader sees Japanese
// glyph forms of the characters Chinese shares).
#include <string>

namespace GameLanguage {

inline constexpr const char* PREF_KEY = "language";

// The language a run starts in; `commandLine` is --lang's code (empty when not given).
std::string StartLanguage(const std::string& commandLine);
// Switches the texts and the fonts to a shipped language; false (nothing changes) for another code.
bool Use(const std::string& code);
// Use, and remember the choice for the next runs.
bool Choose(const std::string& code);

}  // namespace GameLanguage

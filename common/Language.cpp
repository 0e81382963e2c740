#include "common/Language.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/io/Strings.h"
#include "engine/platform/services/SystemLanguage.h"
#include "engine/render/Font.h"

namespace GameLanguage {

namespace {
// The languages whose characters the main font lacks, each with its own face, cut down by the
// build to the characters of its table (tools/fonts).
const char* const kCjkLanguages[] = {"ja", "ko", "zh-Hans"};

std::shared_ptr<engine::Font> LoadCjkFont(const std::string& code) {
    std::vector<std::string> dirs = engine::Paths::assetSearchPath();
    dirs.push_back(POLY_ASSET_DIR_BUILT);
    const std::string name = "Fonts/NotoSansCJK-" + code + ".ttf";
    for (const auto& dir : dirs) {
        const std::string path = dir + "/" + name;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        try {
            return engine::Font::LoadFile(path);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("mosalo: the font ") + path + " cannot be read: " + e.what());
        }
    }
    engine::Log::Warning("mosalo: " + name + " is missing; its language's characters draw as boxes");
    return nullptr;
}

// Each CJK face, loaded once for the run (null when it is not there).
const std::shared_ptr<engine::Font>& CjkFont(const std::string& code) {
    static std::map<std::string, std::shared_ptr<engine::Font>> fonts;
    auto it = fonts.find(code);
    if (it == fonts.end()) it = fonts.emplace(code, LoadCjkFont(code)).first;
    return it->second;
}

bool Shipped(const std::string& code) {
    const auto& codes = engine::Strings::ShippedCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
}  // namespace

std::string StartLanguage(const std::string& commandLine) {
    if (!commandLine.empty() && Shipped(commandLine)) return commandLine;
    const std::string chosen = engine::Prefs::GetString(PREF_KEY, "");
    if (!chosen.empty() && Shipped(chosen)) return chosen;
    return engine::BestLanguage(engine::SystemLanguages(), engine::Strings::ShippedCodes(), "en");
}

bool Use(const std::string& code) {
    if (!engine::Strings::SetLanguage(code)) return false;
    // The language's own face first, then the others, so the list of languages draws in any.
    std::vector<std::shared_ptr<engine::Font>> fallbacks;
    if (std::find(std::begin(kCjkLanguages), std::end(kCjkLanguages), code) != std::end(kCjkLanguages))
        fallbacks.push_back(CjkFont(code));
    for (const char* other : kCjkLanguages)
        if (other != code) fallbacks.push_back(CjkFont(other));
    engine::Font::Default()->SetFallbacks(std::move(fallbacks));
    engine::Log::Info("mosalo: language " + code);
    return true;
}

bool Choose(const std::string& code) {
    if (!Use(code)) return false;
    engine::Prefs::SetString(PREF_KEY, code);
    engine::Prefs::Save();
    return true;
}

}  // namespace GameLanguage

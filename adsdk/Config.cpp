/*
 * Loads the SDK's local settings from a JSON resource into static fields: `Init` reads the text,
 * `Parse` checks it and `UpdateConfig` publishes the result.
 */
#include "adsdk/Config.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "adsdk/OndrelUtils.h"
#include "engine/io/Assets.h"
#include "engine/core/StaticResets.h"

namespace OndrelSDK {

// The initializer runs for its side effect: it registers a reset that puts both settings back to
// 0.
static const bool kResetsRegistered = [] {
    engine::StaticResets::Add([] { Config::UpdateConfig(ConfigObject{}); });
    return true;
}();

namespace {
// A member that is present must be a whole number; a missing one leaves 0.
int32_t ReadInt(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return 0;
    // Neither 1.0 nor "1" passes as an integer; an explicit null was already treated as missing.
    if (!it->is_number_integer()) throw std::runtime_error(std::string("OndrelSDK config: ") + name + " is not an integer");
    return it->get<int32_t>();
}
}  // namespace

void Config::Init() {
    OndrelUtils::Log("OndrelSDK Version:" + VERSION);
    // Parsing into a local object first means that a throw leaves the current settings untouched.
    ConfigObject config = Parse(engine::Assets::ReadText("OndrelSDKConfig/config"));
    OndrelUtils::Log("OndrelSDK configObject:" + std::to_string(config.BannerPosition) + "..." +
                     std::to_string(config.AdOrientation));
    UpdateConfig(config);
}

ConfigObject Config::Parse(const std::string& json) {
    nlohmann::json j = nlohmann::json::parse(json);
    // Valid JSON such as [1] parses without error but has no named members, so it is refused here.
    if (!j.is_object()) throw std::runtime_error("OndrelSDK config: not a JSON object");
    ConfigObject config;
    config.BannerPosition = ReadInt(j, "BannerPosition");
    config.AdOrientation = ReadInt(j, "AdOrientation");
    return config;
}

void Config::UpdateConfig(const ConfigObject& config) {
    BANNER_POSITION = config.BannerPosition;
    AD_ORIENTATION = config.AdOrientation;
}

}  // namespace OndrelSDK

// The self-promotion file from the content server: icon entries, app records and their pictures
// and store links, read the way the promotion reader takes them.
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "adsdk/SelfAd.h"
#include "adsdk/SelfAdUnitData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // Exceptions are off here, so malformed text comes back as a discarded value and the check
    // below ends the run.
    const nlohmann::json file = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (file.is_discarded() || !file.is_object()) return 0;
    if (auto icons = file.find("icon"); icons != file.end() && icons->is_array()) {
        for (const auto& value : *icons) {
            // The type is tested before the value is read as a string, since get would throw on a
            // number or an object. The weight is looked at just for entries the parser accepts.
            OndrelSDK::SelfAd::Entry entry;
            if (value.is_string() && OndrelSDK::SelfAd::ParseEntry(value.get<std::string>(), entry))
                fuzz::Expect(entry.weight >= 0, "weights are never negative");
        }
    }
    if (auto apps = file.find("app"); apps != file.end() && apps->is_array()) {
        for (const auto& value : *apps) {
            OndrelSDK::JsonSelfAdJsonApp app;
            // A refused record is skipped, so Create is given accepted ones and its priority is
            // what gets checked.
            if (!OndrelSDK::SelfAd::ReadApp(value, app)) continue;
            auto unit = OndrelSDK::SelfAdUnitData::Create(app, "https://pictures.invalid/");
            fuzz::Expect(unit->priority >= 0, "priorities are never negative");
            (void)OndrelSDK::SelfAd::IsStoreLinkAllowed(OndrelSDK::SelfAd::AppendQuery(unit->url, "referrer=x"));
        }
    }
    return 0;
}

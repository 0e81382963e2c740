// Remote option strings ("a=1;b=2") and the SDK's local configuration resource.
#include <nlohmann/json.hpp>

#include "adsdk/AdConfig.h"
#include "adsdk/Config.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    // For "a=1;b=2" a value of "1;b=2" would fail here, as the split missed a separator.
    for (const auto& [name, value] : OndrelSDK::AdConfig::ParserParams(text)) {
        fuzz::Expect(name.find(';') == std::string::npos && value.find(';') == std::string::npos,
                     "an option holds no separator");
    }
    // The JSON library's exceptions do not derive from std::runtime_error, hence two handlers;
    // either counts as a refusal, and other types end the run.
    try {
        (void)OndrelSDK::Config::Parse(text);
    } catch (const nlohmann::json::exception&) {
    } catch (const std::runtime_error&) {
    }
    return 0;
}

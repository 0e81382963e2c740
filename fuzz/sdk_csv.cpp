// The SDK's CSV reader on a remote-config fallback table, lax and strict.
#include <sstream>

#include "adsdk/CsvParser.h"
#include "adsdk/CsvValue.h"
#include "adsdk/RemoteConfigObject.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    for (bool strict : {false, true}) {
        std::istringstream in(text);
        try {
            auto rows = OndrelSDK::CsvParser::LoadObjects<OndrelSDK::RemoteConfigObject>(in, strict);
            // What was read writes out and reads again as the same rows.
            std::ostringstream out;
            OndrelSDK::CsvParser::SaveObjects(rows, out);
            std::istringstream back(out.str());
            auto again = OndrelSDK::CsvParser::LoadObjects<OndrelSDK::RemoteConfigObject>(back, false);
            fuzz::Expect(again.size() == rows.size(), "rows read back");
        } catch (const OndrelSDK::CsvValue::FormatError&) {
        }
    }
    // Values of the member types the SDK's tables use.
    try {
        (void)OndrelSDK::CsvValue::Parse<int32_t>(text);
    } catch (const OndrelSDK::CsvValue::FormatError&) {
    }
    try {
        (void)OndrelSDK::CsvValue::Parse<float>(text);
    } catch (const OndrelSDK::CsvValue::FormatError&) {
    }
    try {
        (void)OndrelSDK::CsvValue::Parse<bool>(text);
    } catch (const OndrelSDK::CsvValue::FormatError&) {
    }
    return 0;
}

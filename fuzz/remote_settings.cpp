// A remote settings reply from the content server.
#include <map>

#include "engine/platform/services/HttpRemoteSettings.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::map<std::string, std::string> values;
    const bool ok = engine::HttpRemoteSettings::ParseReply(fuzz::Text(data, size), values);
    // An accepted reply may hold no values or many, and both pass; a refusal must come with an
    // empty map.
    fuzz::Expect(ok || values.empty(), "a refused reply leaves no values");
    return 0;
}

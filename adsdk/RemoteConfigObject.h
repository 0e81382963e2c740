#pragma once
// One row of the remote-config fallback table (only key and value are used).
#include <string>
#include <vector>

#include "adsdk/CsvMember.h"

namespace OndrelSDK {

struct RemoteConfigObject {
    std::string key;
    std::string type;
    std::string value;
    std::string segment;
    std::string priority;

    static std::vector<CsvMember<RemoteConfigObject>> CsvMembers() {
        return {{"key", &RemoteConfigObject::key},
                {"type", &RemoteConfigObject::type},
                {"value", &RemoteConfigObject::value},
                {"segment", &RemoteConfigObject::segment},
                {"priority", &RemoteConfigObject::priority}};
    }
};

}  // namespace OndrelSDK

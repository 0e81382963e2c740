#pragma once
// One promoted app as the promotion file lists it.
#include <cstdint>
#include <string>
#include <vector>

namespace OndrelSDK {

struct JsonSelfAdJsonApp {
    std::vector<std::string> portrait_pic;  // "file" or "file,weight"
    std::vector<std::string> lanscape_pic;
    std::string url;
    int32_t priority = 0;
    std::string id;
    std::string title;
    std::string desc;
    int32_t reward = 0;
};

}  // namespace OndrelSDK

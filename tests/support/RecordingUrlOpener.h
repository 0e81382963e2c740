#pragma once
// Test stand-in: keeps every link it was given instead of opening it.
#include <vector>

#include "engine/platform/services/UrlOpener.h"

namespace engine {

class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        if (!IsAllowed(url)) return false;
        opened.push_back(url);
        return true;
    }
};

}  // namespace engine

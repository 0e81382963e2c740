#pragma once
// Test stand-in for the gallery: a scripted permission and the saved pictures kept in memory.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/services/Gallery.h"

namespace engine {

class ScriptedGallery : public Gallery {
public:
    struct Saved {
        std::string album, fileName;
        std::vector<uint8_t> png;
    };
    bool granted = true;             // what HasStoragePermission answers
    bool allowOnRequest = true;      // the player's answer to a request
    bool saveReportsGranted = true;  // what SaveImage returns
    int requests = 0;
    std::vector<Saved> saved;

    bool HasStoragePermission() override { return granted; }
    void RequestStoragePermission(std::function<void(bool)> answer) override {
        ++requests;
        granted = allowOnRequest;
        if (answer) answer(allowOnRequest);
    }
    bool SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                   const std::string& fileName) override {
        if (!IsPlainName(album) || !IsPlainName(fileName)) return false;
        saved.push_back({album, fileName, png});
        return saveReportsGranted;
    }
};

}  // namespace engine

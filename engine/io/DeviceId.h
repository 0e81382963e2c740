#pragma once
// The phone's device id stands in as a random id made once per data folder and kept there in the
// file "device-id", so two players (or two fresh data folders) never share one.
#include <string>

namespace engine {

class DeviceId {
public:
    static constexpr const char* FILE_NAME = "device-id";
    // Reads the folder's id, or makes and stores a new one; sets it as the application's device id.
    static std::string LoadOrCreate(const std::string& folder);
};

}  // namespace engine

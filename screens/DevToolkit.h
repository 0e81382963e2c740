#pragma once
// The developers' panel: test-ad mode and the test device hash, read by the ad start-up, and a
// button that wipes every stored preference.
#include "common/Singleton.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class DevToolkit : public Singleton<DevToolkit> {
public:
    static constexpr const char* TEST_AD = "testAd";
    static constexpr const char* TEST_DEVICE_HASH = "testDeviceHash";

    engine::Button* btnCommit = nullptr;
    engine::Button* btnClear = nullptr;
    engine::InputField* inputForTest = nullptr;
    engine::InputField* inputHash = nullptr;

    void CommitData();
    void ClearCache();

protected:
    void Start() override;
};

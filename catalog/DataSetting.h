#pragma once
// Sound, music and highlight switches, saved (flushed) after every change.
#include <functional>

#include "catalog/DataSettingSave.h"
#include "common/Singleton.h"

class DataSetting : public Singleton<DataSetting> {
public:
    static constexpr const char* SaveName = "DataSettingSave";

    DataSettingSave save;

    // Starts (true) or stops (false) the background music; the screen controller installs its
    // PlayMusic / StopMusic here. Nothing is played while it is empty.
    static inline std::function<void(bool)> musicSwitch;

    bool GetGameSound() const { return save.sound; }
    bool GetMusic() const { return save.music; }
    bool GetHighlight() const { return save.highlight; }
    void SetGameSound(bool on);
    void SetMusic(bool on);
    void SetHighlight(bool on);
    void Save();

protected:
    void Awake() override;
};

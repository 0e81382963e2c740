#pragma once
// The one entry point for usage analytics. Every event is written to the log in a fixed form and handed
// to the analytics service of the platform.
#include <string>

#include "common/Singleton.h"

class UmengEvent : public Singleton<UmengEvent> {
public:
    // Prepares the analytics service; called once by the ad start-up object.
    void Init();
    void UmengOnEvent(const std::string& key);
    void UmengOnEvent(const std::string& key, const std::string& value);
    void UmengStartLevel(const std::string& umengid);
    void UmengFinishLevel(const std::string& umengid);
    void UmengFailLevel(const std::string& umengid);
};

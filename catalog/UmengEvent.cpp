/*
 * Each reporting method writes its log line first and then passes the same text to the platform's
 * analytics service. Nothing is stored here, and no method checks that Init has run.
 */
#include "catalog/UmengEvent.h"

#include "engine/core/Log.h"
#include "engine/platform/services/Analytics.h"

using engine::Analytics;

void UmengEvent::Init() { Analytics::Current().Init(); }

void UmengEvent::UmengOnEvent(const std::string& key) {
    engine::Log::Info("============umeng onevent: " + key + "=============");
    // Passes no value at all, which is distinct from an empty one: calling the overload below with
    // "" hands on an empty string.
    Analytics::Current().Event(key, std::nullopt);
}

void UmengEvent::UmengOnEvent(const std::string& key, const std::string& value) {
    engine::Log::Info("============umeng onevent: " + key + ":" + value + "=============");
    Analytics::Current().Event(key, value);
}

// The three level methods differ only in their mark; matching a finish or fail to its start is
// left to the caller.
void UmengEvent::UmengStartLevel(const std::string& umengid) {
    engine::Log::Info("UmengStartLevel umengid: " + umengid);
    Analytics::Current().Level(Analytics::LevelMark::Start, umengid);
}

void UmengEvent::UmengFinishLevel(const std::string& umengid) {
    engine::Log::Info("UmengFinishLevel umengid: " + umengid);
    Analytics::Current().Level(Analytics::LevelMark::Finish, umengid);
}

void UmengEvent::UmengFailLevel(const std::string& umengid) {
    engine::Log::Info("UmengFailLevel umengid: " + umengid);
    Analytics::Current().Level(Analytics::LevelMark::Fail, umengid);
}

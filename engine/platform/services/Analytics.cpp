/*
 * Keeps the process-wide analytics service and, apart from it, the output path, so the path can be
 * set before any service exists and outlasts a replaced one.
 */
#include "engine/platform/services/Analytics.h"

#include "engine/platform/services/DesktopAnalytics.h"

namespace engine {
namespace {
std::unique_ptr<Analytics>& Slot() {
    static std::unique_ptr<Analytics> current;
    return current;
}
std::string& OutputPath() {
    static std::string path;
    return path;
}
}  // namespace

// Creates the desktop service on first use, and again after SetCurrent(nullptr). SetCurrent
// destroys the old service, so don't keep the returned reference across it.
Analytics& Analytics::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DesktopAnalytics>();
    return *slot;
}

void Analytics::SetCurrent(std::unique_ptr<Analytics> service) { Slot() = std::move(service); }

void Analytics::SetOutputFile(const std::string& path) { OutputPath() = path; }
const std::string& Analytics::outputFile() { return OutputPath(); }

const char* Analytics::MarkName(LevelMark mark) {
    switch (mark) {
        case LevelMark::Start: return "start";
        case LevelMark::Finish: return "finish";
        case LevelMark::Fail: return "fail";
    }
    return "?";
}

}  // namespace engine

/*
 * Keeps a list of reminders in memory and mirrors it to a JSON file: Initialize reads the file,
 * and each later change rewrites it whole. Until Initialize has succeeded, Schedule, Cancel and
 * CancelAll return at once, so a schedule that could not be read is not overwritten by an empty
 * one.
 */
#include "engine/platform/services/DesktopNotifications.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {
int64_t WallClock() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

// An empty function is replaced by the wall clock here, so Schedule can call clock_ without a
// check.
DesktopNotifications::DesktopNotifications(std::function<int64_t()> clock)
    : clock_(clock ? std::move(clock) : WallClock) {}

std::string DesktopNotifications::FilePath() { return Paths::persistentDataPath() + "/notifications.json"; }

bool DesktopNotifications::Initialize(const Options& options) {
    options_ = options;
    nextId_ = options.startId;
    try {
        // Load deals with broken JSON itself; any other std::exception it lets through leaves the
        // service uninitialized.
        Load();
        initialized_ = true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("notifications: not available: ") + e.what());
        initialized_ = false;
    }
    return initialized_;
}

void DesktopNotifications::Schedule(int id, int64_t delaySeconds, const std::string& title,
                                    const std::string& text) {
    if (!initialized_) return;
    // With autoIds the caller's id is ignored: a startId of 100 gives 100, then 101.
    if (options_.autoIds) id = nextId_++;
    // Removing first keeps ids unique in the list; a replaced reminder moves to the end.
    std::erase_if(pending_, [&](const Scheduled& s) { return s.id == id; });
    // The due time is absolute, so it still holds after a restart: at clock 1000 a delay of 60 is
    // stored as 1060.
    pending_.push_back({id, clock_() + delaySeconds, title, text});
    Log::Info("notifications: scheduled " + std::to_string(id) + " in " + std::to_string(delaySeconds) +
              " s: " + title + " - " + text);
    Write();
}

void DesktopNotifications::Cancel(int id) {
    if (!initialized_) return;
    const size_t removed = std::erase_if(pending_, [&](const Scheduled& s) { return s.id == id; });
    Log::Info("notifications: cancel " + std::to_string(id) + (removed ? "" : " (none scheduled)"));
    Write();
}

void DesktopNotifications::CancelAll() {
    if (!initialized_) return;
    Log::Info("notifications: cancel all (" + std::to_string(pending_.size()) + " scheduled)");
    pending_.clear();
    Write();
}

void DesktopNotifications::Load() {
    // Cleared first so that a second Initialize does not double the entries; a missing file then
    // counts as an empty schedule, not a failure.
    pending_.clear();
    const std::string path = FilePath();
    if (!Files::Exists(path)) return;
    try {
        auto j = nlohmann::json::parse(Files::ReadText(path));
        for (const auto& item : j) {
            pending_.push_back({item.at("id").get<int>(), item.at("due").get<int64_t>(),
                                item.at("title").get<std::string>(), item.at("text").get<std::string>()});
        }
    } catch (const nlohmann::json::exception& e) {
        // A broken schedule file only loses reminders; start over rather than refuse to work.
        Log::Warning("notifications: unreadable " + path + " (" + e.what() + "), starting empty");
        // Entries before the broken one are already in the list; dropping them makes loading all
        // or nothing.
        pending_.clear();
    }
}

void DesktopNotifications::Write() {
    // Made an array explicitly so that an empty schedule is written as [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& s : pending_) {
        nlohmann::ordered_json item;
        item["id"] = s.id;
        item["due"] = s.due;
        item["title"] = s.title;
        item["text"] = s.text;
        list.push_back(std::move(item));
    }
    try {
        // dump belongs inside the try too, as it throws on text that is not valid UTF-8. After a
        // failure the list in memory keeps the change, and the next change tries the file again.
        Files::WriteText(FilePath(), list.dump(1));
    } catch (const std::exception& e) {
        Log::Warning(std::string("notifications: cannot write schedule: ") + e.what());
    }
}

}  // namespace engine

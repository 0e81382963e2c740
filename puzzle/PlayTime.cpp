/*
 * Adds up seconds of play per picture in the preference store and words a duration for display; an
 * empty name reads as 0 and is never written.
 */
#include "puzzle/PlayTime.h"

#include "engine/io/Prefs.h"
#include "engine/io/Strings.h"

namespace PlayTime {
namespace {

std::string Key(const std::string& fileName) { return "playSeconds." + fileName; }

}  // namespace

int Seconds(const std::string& fileName) {
    return fileName.empty() ? 0 : engine::Prefs::GetInt(Key(fileName), 0);
}

void Add(const std::string& fileName, int seconds) {
    if (fileName.empty() || seconds <= 0) return;
    engine::Prefs::SetInt(Key(fileName), Seconds(fileName) + seconds);
}

std::string Describe(int seconds) {
    if (seconds < 0) seconds = 0;
    // For 3725 seconds this gives h = 1, m = 62 % 60 = 2 and s = 5; with an hour or more the
    // seconds are not shown.
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return engine::Strings::Get("time.hoursMinutes", {{"hours", h}, {"minutes", m}});
    if (m > 0) return engine::Strings::Get("time.minutesSeconds", {{"minutes", m}, {"seconds", s}});
    return engine::Strings::Get("time.seconds", {{"seconds", s}});
}

}  // namespace PlayTime

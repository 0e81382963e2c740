#include "puzzle/PlayTime.h"

#include "engine/io/Prefs.h"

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
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return std::to_string(h) + " h " + std::to_string(m) + " min";
    if (m > 0) return std::to_string(m) + " min " + std::to_string(s) + " s";
    return std::to_string(s) + " s";
}

}  // namespace PlayTime

#pragma once
// The full log, every level, in plain text in a file of the data folder, each line after the
// local time it was written ("2027-01-04 09:15:02.481 I text"). A run starts with its header
// ("# " lines: what ran, when, where). When the file grows past its cap it moves to NAME.1 (the
// older NAME.1 to NAME.2, and so on) and a new file starts with the header again, so the log never
// takes more than (keep + 1) × cap bytes and every file says which run it belongs to.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class LogFile {
public:
    static constexpr uintmax_t DEFAULT_CAP = 1024 * 1024;
    static constexpr int DEFAULT_KEEP = 2;

    // Attaches the file as a log sink; false (with a warning on the console) when it cannot be written.
    static bool Open(const std::string& path, uintmax_t capBytes = DEFAULT_CAP, int keep = DEFAULT_KEEP);
    static void Close();
    static const std::string& path();
    // Writes the run's header to the open file and keeps it for the files that follow a rotation.
    static void WriteHeader(const std::vector<std::string>& lines);
    // The time stamp a line is written under: local date and time to the millisecond.
    static std::string TimeStamp(std::chrono::system_clock::time_point at);
};

}  // namespace engine

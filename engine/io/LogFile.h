#pragma once
// The full log, every level, in plain text in a file of the data folder. When the file grows past
// its cap it moves to NAME.1 (the older NAME.1 to NAME.2, and so on) and a new file starts, so the
// log never takes more than (keep + 1) × cap bytes.
#include <cstdint>
#include <string>

namespace engine {

class LogFile {
public:
    static constexpr uintmax_t DEFAULT_CAP = 1024 * 1024;
    static constexpr int DEFAULT_KEEP = 2;

    // Attaches the file as a log sink; false (with a warning on the console) when it cannot be written.
    static bool Open(const std::string& path, uintmax_t capBytes = DEFAULT_CAP, int keep = DEFAULT_KEEP);
    static void Close();
    static const std::string& path();
};

}  // namespace engine

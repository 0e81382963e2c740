#pragma once
// The game's command line.
#include <optional>
#include <string>

namespace polypuzzle {

struct CommandLine {
    std::string dataDir;
    std::string assetsDir;
    std::string settingsFile;
    std::string contentServer;
    std::string platform;  // android, ios, other
    bool headless = false;
    long long frames = 0;  // 0 = until the window closes (or --autoplay ends)
    int width = 720;
    int height = 1280;
    bool sizeGiven = false;  // --size was given: the window opens so, not where it was left
    std::string screenshot;
    std::string autoplay;
    std::string analyticsFile;
    std::string demo;
    std::string lang;  // the language of this run (a shipped code); empty = the player's or the system's
    std::string screen;  // the screen to open once the library is up: library, myworks, levels
    std::string importPhoto;  // a photo that becomes an own picture before the game opens it
    int pieces = 0;           // its number of pieces; 0 = the dialog's Medium
    std::string openPicture;  // set by the run, not parsed: the picture opened from My Works once the library shows
    bool help = false;
    bool version = false;
    bool verbose = false;  // every log line on the terminal
};

// Parses argv; throws std::invalid_argument with a message naming the bad option.
CommandLine ParseCommandLine(int argc, char** argv);
const char* UsageText();

}  // namespace polypuzzle

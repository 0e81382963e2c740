/*
 * Turns argv into a CommandLine and holds the help text for the same options. The arguments are
 * read once, left to right, and a value with a rule of its own is checked as it is read; rules
 * that tie two options together wait until the loop is over. A refusal is a std::invalid_argument,
 * which RunApp prints to stderr before it returns 2. Only form, range and fixed lists are judged
 * here: whether a picture or a demo is known is settled later, in CheckStartUp.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/io/Strings.h"

namespace polypuzzle {

// The limits, choices and language codes in this text are typed by hand, apart from the tests in
// ParseCommandLine and the defaults in CommandLine, so a changed option has to be changed here as
// well.
const char* UsageText() {
    return "usage: polypuzzle [--data-dir DIR] [--assets DIR] [--settings FILE] [--content-server URL]\n"
           "                  [--platform android|ios|other] [--headless] [--frames N] [--size WxH]\n"
           "                  [--screenshot FILE] [--autoplay PICTURE] [--analytics-file FILE]\n"
           "                  [--screen library|myworks|levels|daily] [--import-photo FILE [--pieces N]]\n"
           "                  [--lang CODE] [--demo NAME] [--verbose] [--help] [--version]\n"
           "\n"
           "  --data-dir DIR         the player's data folder (preferences, painted thumbnails, imported CSV\n"
           "                         files, the log); default $XDG_DATA_HOME/polypuzzle, else\n"
           "                         ~/.local/share/polypuzzle; it must be writable\n"
           "  --assets DIR           an extra asset folder searched before the shipped one\n"
           "  --settings FILE        a JSON settings file laid over the shipped settings.json\n"
           "  --content-server URL   base URL of the maker's content server (remote configuration,\n"
           "                         promotions, kill switch)\n"
           "  --platform KIND        android, ios or other: take the phone's branches (touch input from the\n"
           "                         mouse, back key on Escape, ads, permissions)\n"
           "  --headless             no window: runs on a virtual clock as fast as the machine allows;\n"
           "                         without --frames it runs until --autoplay is done, else until stopped\n"
           "  --frames N             quit after N frames (N at least 1)\n"
           "  --size WxH             window or off-screen size in pixels (720x1280 by default;\n"
           "                         without it the window opens as it was last left)\n"
           "  --screenshot FILE      write the last frame as a PNG; with --autoplay, the finished picture's\n"
           "                         layout before the game leaves it (the game in play when --frames\n"
           "                         ends the run first)\n"
           "  --autoplay PICTURE     open the picture from the screen that lists it (library, daily feed,\n"
           "                         level map, My Works) as a tap does, place every piece by real\n"
           "                         pointer drags, leave the game; exits 0 only when it was finished\n"
           "  --analytics-file FILE  also write every analytics event as one JSON line\n"
           "  --screen NAME          once the library is up, go to library, myworks, levels or daily\n"
           "  --import-photo FILE    turn a photo (PNG, JPEG, BMP or GIF) into a picture of your own, list it\n"
           "                         first in My Works and open it\n"
           "  --pieces N             the number of pieces of the imported photo, 30 to 3000 (default 250;\n"
           "                         the game offers 100, 250, 500, 1000 and 2000)\n"
           "  --lang CODE            play in this language for this run: en, de, fr, es, pt-BR, it, nl, pl,\n"
           "                         tr, ru, uk, ja, ko, zh-Hans or id (by default the one chosen in the\n"
           "                         options, else the system's, else English)\n"
           "  --demo NAME            a demo scene: ui, or promo / promo-quit / ad-interstitial / ad-video\n"
           "                         (the ad SDK asks for a promotion, the quit dialog, a simulated\n"
           "                         network's interstitial or rewarded video)\n"
           "  --verbose              print every log line on the terminal, not only warnings and errors\n"
           "                         (the full log is always written to polypuzzle.log in the data folder)\n"
           "  --help                 this text\n"
           "  --version              the game's version\n";
}

// Reads a whole decimal number of zero or more; the option's name is passed in only for the
// message. Tighter limits are the caller's business.
static long long ParseNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // strtoll stops at the first character it cannot use, so for 12x end points at the x and the
    // text is refused. An empty text needs its own test: end would then stand on the terminating
    // zero, which looks like a complete read of 0.
    if (text.empty() || *end != '\0' || v < 0) throw std::invalid_argument(option + " needs a whole number, not '" + text + "'");
    return v;
}

// An option given twice keeps its last value, because each use overwrites the field: --frames 10
// --frames 20 runs 20 frames. Without arguments the defaults of CommandLine come back unchanged.
CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves i onto it, so that the loop's own ++i goes
        // on to the next option: with --frames at index 1 and 60 at index 2, i becomes 2 here and
        // the loop continues at 3. Each call uses up one argument, so a branch calls it once. The
        // argument is taken as it stands, even if it begins with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--data-dir") cl.dataDir = value();
        else if (arg == "--assets") cl.assetsDir = value();
        else if (arg == "--settings") cl.settingsFile = value();
        else if (arg == "--content-server") cl.contentServer = value();
        else if (arg == "--platform") {
            cl.platform = value();
            if (cl.platform != "android" && cl.platform != "ios" && cl.platform != "other")
                throw std::invalid_argument("--platform must be android, ios or other");
        } else if (arg == "--headless") cl.headless = true;
        else if (arg == "--frames") {
            cl.frames = ParseNumber(arg, value());
            // Zero is the field's default and means no limit, so it is refused as a value here.
            if (cl.frames < 1) throw std::invalid_argument("--frames needs at least 1 frame");
        }
        else if (arg == "--size") {
            std::string v = value();
            auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size needs WxH, e.g. 720x1280");
            // For 720x1280 the x is found at 3, which gives 720 and 1280. A missing side, as in
            // 720x, reaches ParseNumber as an empty text and is refused there.
            cl.width = static_cast<int>(ParseNumber(arg, v.substr(0, x)));
            cl.height = static_cast<int>(ParseNumber(arg, v.substr(x + 1)));
            if (cl.width < 16 || cl.height < 16 || cl.width > 8192 || cl.height > 8192)
                throw std::invalid_argument("--size is out of range");
            // Width and height have defaults, so they cannot tell whether a size was asked for;
            // RunApp reads this flag to decide whether to restore the remembered window place.
            cl.sizeGiven = true;
        } else if (arg == "--screenshot") cl.screenshot = value();
        else if (arg == "--autoplay") {
            cl.autoplay = value();
            // Elsewhere an empty name means that the option was not given, so an empty value would
            // quietly start an ordinary run.
            if (cl.autoplay.empty()) throw std::invalid_argument("--autoplay needs the name of a picture");
        }
        else if (arg == "--analytics-file") cl.analyticsFile = value();
        else if (arg == "--demo") cl.demo = value();
        else if (arg == "--lang") {
            cl.lang = value();
            // The accepted codes come from Strings, and so does the list in the message.
            const auto& codes = engine::Strings::ShippedCodes();
            if (std::find(codes.begin(), codes.end(), cl.lang) == codes.end()) {
                std::string list;
                for (const auto& c : codes) list += (list.empty() ? "" : ", ") + c;
                throw std::invalid_argument("--lang must be one of " + list);
            }
        }
        else if (arg == "--screen") {
            cl.screen = value();
            if (cl.screen != "library" && cl.screen != "myworks" && cl.screen != "levels" && cl.screen != "daily")
                throw std::invalid_argument("--screen must be library, myworks, levels or daily");
        }
        else if (arg == "--import-photo") {
            cl.importPhoto = value();
            if (cl.importPhoto.empty()) throw std::invalid_argument("--import-photo needs a photo file");
        } else if (arg == "--pieces") {
            // The range is tested on the long long, before the narrowing to int, so a huge number
            // cannot wrap round into the allowed range.
            const long long n = ParseNumber(arg, value());
            if (n < 30 || n > 3000) throw std::invalid_argument("--pieces must be between 30 and 3000");
            cl.pieces = static_cast<int>(n);
        }
        else if (arg == "--help" || arg == "-h") cl.help = true;
        else if (arg == "--version") cl.version = true;
        else if (arg == "--verbose") cl.verbose = true;
        else throw std::invalid_argument("unknown option " + arg);
    }
    // Tested after the loop so that the two options may come in either order. Since 30 is the
    // least number accepted, a pieces value other than 0 means the option was given.
    if (cl.pieces && cl.importPhoto.empty()) throw std::invalid_argument("--pieces goes with --import-photo");
    // Both options name the picture to open, and StartGame opens just one, preferring that of
    // --autoplay.
    if (!cl.importPhoto.empty() && !cl.autoplay.empty())
        throw std::invalid_argument("--import-photo opens its own picture; it does not go with --autoplay");
    return cl;
}

}  // namespace polypuzzle

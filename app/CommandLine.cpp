#include "app/CommandLine.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace polypuzzle {

const char* UsageText() {
    return "usage: polypuzzle [--data-dir DIR] [--assets DIR] [--settings FILE] [--content-server URL]\n"
           "                  [--platform android|ios|other] [--headless] [--frames N] [--size WxH]\n"
           "                  [--screenshot FILE] [--autoplay PICTURE] [--analytics-file FILE]\n"
           "                  [--screen library|myworks|levels|daily] [--demo NAME] [--help]\n";
}

static long long ParseNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0) throw std::invalid_argument(option + " needs a whole number, not '" + text + "'");
    return v;
}

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
        else if (arg == "--frames") cl.frames = ParseNumber(arg, value());
        else if (arg == "--size") {
            std::string v = value();
            auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size needs WxH, e.g. 720x1280");
            cl.width = static_cast<int>(ParseNumber(arg, v.substr(0, x)));
            cl.height = static_cast<int>(ParseNumber(arg, v.substr(x + 1)));
            if (cl.width < 16 || cl.height < 16 || cl.width > 8192 || cl.height > 8192)
                throw std::invalid_argument("--size is out of range");
        } else if (arg == "--screenshot") cl.screenshot = value();
        else if (arg == "--autoplay") cl.autoplay = value();
        else if (arg == "--analytics-file") cl.analyticsFile = value();
        else if (arg == "--demo") cl.demo = value();
        else if (arg == "--screen") {
            cl.screen = value();
            if (cl.screen != "library" && cl.screen != "myworks" && cl.screen != "levels" && cl.screen != "daily")
                throw std::invalid_argument("--screen must be library, myworks, levels or daily");
        }
        else if (arg == "--help" || arg == "-h") cl.help = true;
        else throw std::invalid_argument("unknown option " + arg);
    }
    return cl;
}

}  // namespace polypuzzle

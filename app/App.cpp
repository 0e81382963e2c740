#include "app/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "adsdk/SdkSettings.h"
#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "app/WindowMemory.h"
#include "app/demos/PromoDemo.h"
#include "common/Language.h"
#include "daily/LoadingScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Assets.h"
#include "engine/io/DeviceId.h"
#include "engine/io/LogFile.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/platform/ads/SimulatedAdNetworkClient.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/DesktopServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "photo/OwnPictures.h"
#include "photo/PhotoError.h"
#include "photo/PhotoImport.h"
#include "puzzle/DataLevel.h"

namespace polypuzzle {
namespace {
constexpr const char* kLogFileName = "polypuzzle.log";

// Shipped settings, then --settings, then the command line.
void LoadSettings(const CommandLine& cl) {
    std::string shipped = engine::Assets::ResolvePath("settings");
    if (!shipped.empty()) engine::Settings::MergeFile(shipped);
    if (!cl.settingsFile.empty()) engine::Settings::MergeFile(cl.settingsFile);
    if (!cl.contentServer.empty()) engine::Settings::Set("contentServer", cl.contentServer);
    if (!cl.platform.empty()) engine::Settings::Set("platform", cl.platform);

    engine::PlatformKind kind;
    if (engine::Application::ParsePlatform(engine::Settings::GetString("platform", "other"), kind))
        engine::Application::SetPlatform(kind);
    engine::Application::SetIdentifier(engine::Settings::GetString("bundleIdentifier", engine::Application::identifier()));
    engine::Application::SetStoreUrl(engine::Settings::GetString("storeUrl", engine::Application::storeUrl()));
    engine::Application::SetVersion(engine::Settings::GetString("appVersion", engine::Application::version()));
}

// Whether the data folder takes a new file now: nullopt when it does, else why not. A full disk
// (or a file size allowance of nothing) is told apart from a folder that refuses writing.
std::optional<engine::Prefs::WriteFailure> ProbeDataFolder(const std::string& data) {
    const std::string probe = data + "/.polypuzzle-write-test";
    int err = 0;
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        err = errno;
    } else {
        if (::write(fd, "ok", 2) != 2) err = errno ? errno : ENOSPC;
        if (!err && ::fsync(fd) != 0) err = errno;
        ::close(fd);
        ::unlink(probe.c_str());
    }
    if (!err) return std::nullopt;
    const bool full = err == ENOSPC || err == EDQUOT || err == EFBIG;
    return engine::Prefs::WriteFailure{full, "the data folder " + data + " cannot be written: " + std::strerror(err)};
}

// What the command line names is checked before the window and the audio open, so a bad option
// ends the run at once with its reason. A data folder that exists but takes nothing (a full disk,
// a read-only folder) is not such a reason: the game starts read-only, with what was saved.
std::optional<engine::Prefs::WriteFailure> CheckStartUp(const CommandLine& cl) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string data = engine::Paths::persistentDataPath();
    fs::create_directories(data, ec);
    if (!fs::is_directory(data))
        throw std::runtime_error("the data folder " + data + " cannot be made" + (ec ? " (" + ec.message() + ")" : ""));
    auto unwritable = ProbeDataFolder(data);
    if (unwritable)
        engine::Log::Warning("polypuzzle: " + unwritable->why +
                             (unwritable->full ? "; the device is full" : "") +
                             "; starting read-only: progress cannot be saved");
    if (!cl.screenshot.empty()) {
        const fs::path shot(cl.screenshot);
        const fs::path folder = shot.has_parent_path() ? shot.parent_path() : fs::path(".");
        if (fs::is_directory(shot)) throw std::runtime_error("--screenshot " + cl.screenshot + " is a folder, not a file");
        if (!fs::is_directory(folder) || access(folder.c_str(), W_OK) != 0)
            throw std::runtime_error("--screenshot " + cl.screenshot + " cannot be written (no writable folder " +
                                     folder.string() + ")");
    }
    if (!cl.analyticsFile.empty()) {
        std::ofstream out(cl.analyticsFile, std::ios::app);
        if (!out || fs::is_directory(cl.analyticsFile))
            throw std::runtime_error("--analytics-file " + cl.analyticsFile + " cannot be written");
    }
    if (!cl.assetsDir.empty() && !fs::is_directory(cl.assetsDir))
        engine::Log::Warning("polypuzzle: the asset folder " + cl.assetsDir + " does not exist; only the shipped assets are used");
    const bool knownDemo = cl.demo.empty() || cl.demo == "ui" || demos::IsAdDemo(cl.demo);
    if (!knownDemo)
        throw std::runtime_error("unknown demo " + cl.demo + " (known: ui, promo, promo-quit, ad-interstitial, ad-video)");
    // A shipped level file, or the level file of the player's own picture in the data folder.
    if (!cl.autoplay.empty() && !engine::Assets::Exists("Level/json/" + cl.autoplay)) {
        const std::string own = DataLevel::DataFolderLevelPath(cl.autoplay);
        if (own.empty() || !fs::exists(own))
            throw std::runtime_error("unknown picture " + cl.autoplay + " (no Level/json/" + cl.autoplay +
                                     " in the assets or the data folder)");
    }
    return unwritable;
}

// Every way out goes through here, the error exits too: the window and GL context must go while the
// renderer's caches they hand back to still exist, not in the static destructors after main.
void TearDown() {
    auto step = [](const char* what, auto&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("polypuzzle: ") + what + ": " + e.what());
        }
    };
    step("remembering the window", [] {
        if (engine::Backend* window = engine::Engine::backend()) RememberWindowPlace(*window);
    });
    step("shutting down", [] { engine::Engine::Shutdown(); });
    step("closing the audio device", [] { engine::AudioDevice::Close(); });
    step("closing the preferences", [] { engine::Prefs::Close(); });
    step("closing the window", [] { engine::Engine::SetBackend(nullptr); });
    engine::LogFile::Close();
}

// After the last frame: the exit code (and the screenshot of a plain run), then the tear-down.
int Finish(const CommandLine& cl) {
    int code = ExitCode();
    if (engine::Engine::quitWithError()) code = 1;
    // An autoplay run takes its shot at the finishing layout (see StartGame); one that --frames
    // ends before that shows the game in play, as the last frame.
    try {
        const bool shotDue = cl.autoplay.empty() || !AutoplayScreenshotTaken();
        if (!cl.screenshot.empty() && shotDue && !engine::SaveScreenshot(cl.screenshot)) {
            engine::Log::Error("could not write the screenshot " + cl.screenshot);
            code = 1;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("polypuzzle: ") + e.what());
        code = 1;
    }
    TearDown();
    return code;
}

}  // namespace

// What the log file says about the run before its first line.
static std::vector<std::string> RunHeader(const CommandLine& cl) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char date[64];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S %z", &local);
#if defined(__EMSCRIPTEN__)
    const char* host = "browser";
#elif defined(__linux__)
    const char* host = "Linux desktop";
#else
    const char* host = "desktop";
#endif
    const std::string kind = engine::Application::PlatformName(engine::Application::platform());
    return {
        std::string(kGameName) + " " + engine::Application::version() + ", run started " + date,
        std::string("platform: ") + host + ", plays as " + kind,
        "data folder: " + engine::Paths::persistentDataPath(),
        "window: " + std::to_string(cl.width) + "x" + std::to_string(cl.height) + (cl.headless ? " headless" : ""),
    };
}

int RunApp(int argc, char** argv) {
    CommandLine cl;
    try {
        cl = ParseCommandLine(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "polypuzzle: %s\n(polypuzzle --help lists the options)\n", e.what());
        return 2;
    }
    if (cl.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    int code = 1;
    try {
        engine::Paths::SetAppName("polypuzzle");
        if (!cl.dataDir.empty()) engine::Paths::SetPersistentDataPath(cl.dataDir);
        if (!cl.assetsDir.empty()) engine::Paths::AddAssetOverlay(cl.assetsDir);
        // The terminal shows warnings and errors; the log file in the data folder has every line.
        // The browser's console is the developer's log and keeps every line.
#if !defined(__EMSCRIPTEN__)
        if (!cl.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
#endif
        LoadSettings(cl);
        if (cl.version) {
            std::printf("polypuzzle %s\n", engine::Application::version().c_str());
            return 0;
        }
        const auto unwritable = CheckStartUp(cl);
        if (engine::LogFile::Open(engine::Paths::persistentDataPath() + "/" + kLogFileName))
            engine::LogFile::WriteHeader(RunHeader(cl));
        engine::Log::Info("polypuzzle: assets from " + engine::Paths::assetRoot());
        engine::DeviceId::LoadOrCreate(engine::Paths::persistentDataPath());
        engine::Prefs::Open(engine::Paths::persistentDataPath(), unwritable);
        // The player's language (or --lang's) before any screen writes a text.
        GameLanguage::Use(GameLanguage::StartLanguage(cl.lang));
        // What a photo import killed half-way left behind goes before anything lists pictures.
        OwnPictures::SweepLeftovers();
        // The phone's services stand in from the settings; the SDK takes its server addresses.
        engine::DesktopServices::Install();
        engine::SimulatedAdNetworkClient::InstallFactory();
        OndrelSDK::SdkSettings::LoadFromAppSettings();
        if (!cl.analyticsFile.empty()) engine::Analytics::SetOutputFile(cl.analyticsFile);

        if (cl.headless) {
            engine::Engine::SetBackend(engine::CreateHeadlessBackend(cl.width, cl.height));
        } else {
            engine::Engine::SetBackend(engine::CreateWindowBackend(cl.width, cl.height, kGameName));
            if (!cl.sizeGiven) RestoreWindowPlace(*engine::Engine::backend());
        }
        // Effects and music sound through the speakers in a window; headless runs keep the silent device.
        if (!cl.headless) engine::AudioDevice::OpenSystem();
        engine::Input::SetTouchSupported(engine::Application::isMobilePlatform());
        engine::Renderer::Install();
        engine::Engine::SetTargetFrameRate(60);

        CommandLine run = cl;
        if (!cl.importPhoto.empty()) {
            // The photo is made into a picture before the game starts, so that a photo the game
            // cannot use ends the run with its reason instead of a game that shows nothing.
            try {
                const OwnPicture made =
                    PhotoImport::ImportNow({cl.importPhoto, cl.pieces ? cl.pieces : 250, std::nullopt});
                std::printf("imported %s as %s with %d pieces\n", cl.importPhoto.c_str(), made.name.c_str(),
                            made.pieces);
                std::fflush(stdout);
                run.openPicture = made.name;
            } catch (const PhotoError& e) {
                throw std::runtime_error(cl.importPhoto + ": " + e.what());
            }
        }
        StartGame(run);
        // In the browser Run returns at once and Finish follows the page's last frame.
        return engine::Engine::Run(cl.frames, [cl] { return Finish(cl); });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("polypuzzle: ") + e.what());
        code = 1;
    }
    TearDown();
    return code;
}

}  // namespace polypuzzle

#include "app/App.h"

#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace polypuzzle {

int RunApp(int argc, char** argv) {
    CommandLine cl;
    try {
        cl = ParseCommandLine(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "polypuzzle: %s\n%s", e.what(), UsageText());
        return 2;
    }
    if (cl.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (!cl.platform.empty()) {
        engine::PlatformKind kind;
        engine::Application::ParsePlatform(cl.platform, kind);
        engine::Application::SetPlatform(kind);
    }
    engine::Engine::SetTargetFrameRate(60);
    engine::Engine::Run(cl.frames);
    engine::Engine::Shutdown();
    return 0;
}

}  // namespace polypuzzle

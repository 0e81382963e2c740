/*
 * Saves the last frame after checking for a context and a drawn picture, turning standard
 * exceptions into a log line and false.
 */
#include "engine/render/Screenshot.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/Screen.h"

namespace engine {

bool SaveScreenshot(const std::string& path) {
    if (!GLContext::available()) {
        Log::Error("SaveScreenshot: no GL context");
        return false;
    }
    // Without this test, ReadPixels could make a fresh black buffer and save that.
    if (!Screen::hasFrame()) {
        Log::Error("SaveScreenshot: no frame has been drawn");
        return false;
    }
    try {
        Screen::ReadPixels().SavePng(path, true);
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("SaveScreenshot: ") + e.what());
        return false;
    }
}

}  // namespace engine

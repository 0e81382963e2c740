#pragma once
// The two platform backends. Both give the frame loop a GLES 3.0 context and draw every frame
// into the screen buffer of engine/render/Screen, so rendering takes one code path:
//   CreateSdlBackend      a resizable portrait window on the desktop, mouse, touch and keys;
//   CreateHeadlessBackend no display (EGL surfaceless on Mesa), a virtual clock, no input of its
//                         own (tests feed engine::Input).
// Creating a backend makes its context current; destroying it releases the renderer's GPU
// caches first. Hand it to Engine::SetBackend and call Renderer::Install() to draw each frame.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// The platform's window: the SDL window on the desktop, the page's canvas in the browser.
// Throws std::runtime_error when no window or GLES 3.0 (WebGL 2) context can be made.
std::unique_ptr<Backend> CreateWindowBackend(int width, int height, const std::string& title);
// Throws std::runtime_error when no window or GLES 3.0 context can be made.
std::unique_ptr<Backend> CreateSdlBackend(int width, int height, const std::string& title);
// Throws std::runtime_error when EGL offers neither (or in the browser, which has no headless mode) the surfaceless platform nor a pbuffer.
std::unique_ptr<Backend> CreateHeadlessBackend(int width, int height);

}  // namespace engine

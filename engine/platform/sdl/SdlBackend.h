#pragma once
// Desktop backend: a resizable window through SDL2 with a GLES 3.0 context and vsync.
// Mouse, wheel, touch and keys go into engine::Input (y flipped so the origin is bottom-left);
// losing focus or minimising pauses the app, closing the window quits it. On the phone platforms
// (Input::touchSupported) the left mouse button also drives touch 0, so the phone branches of
// the game can be tried with a mouse. F11 switches the window to full screen and back.
#include <SDL2/SDL.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class SdlBackend : public Backend {
public:
    SdlBackend(int width, int height, const std::string& title);
    ~SdlBackend() override;

    void PollEvents() override;
    void Present() override;
    double Now() override;
    bool IsVirtualClock() const override { return false; }
    int Width() const override { return drawableW_; }
    int Height() const override { return drawableH_; }
    void MinimizeWindow() override;
    bool GetWindowPlace(WindowPlace& place) const override;
    void SetWindowPlace(const WindowPlace& place) override;
    void SetFullscreen(bool on);

private:
    void Handle(const SDL_Event& e);
    void UpdateDrawableSize();
    WindowPlace Windowed() const;  // the window's frame place, outside full screen
    glm::vec2 ToPixels(int x, int y) const;  // window coordinates -> drawable pixels, y up

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int drawableW_ = 0, drawableH_ = 0;
    uint64_t start_ = 0;
    bool paused_ = false;
    bool minimized_ = false;
    bool fullscreen_ = false;
    // The window's place before it went full screen: the place a full-screen window remembers.
    WindowPlace windowed_;
    uint64_t generation_ = 0;
};

}  // namespace engine

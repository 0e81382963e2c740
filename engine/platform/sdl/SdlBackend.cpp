/*
 * Opens a resizable desktop window with a GLES 3.0 context through SDL and connects it to the
 * engine. PollEvents drains SDL's queue into Handle, which turns events into Input and Engine
 * calls, and Present copies the screen buffer to the window and swaps. Positions reach Input in
 * drawable pixels with the origin at the bottom left, so the size kept by UpdateDrawableSize must
 * be current for both input and drawing. The rest switches full screen and reads or restores the
 * window's place, remembering the windowed place while full screen is on.
 */
#include "engine/platform/sdl/SdlBackend.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Backends.h"
#include "engine/platform/WindowFit.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Screen.h"

namespace engine {

// A constructor that throws gets no destructor call, so each failure below undoes the steps before
// it by hand.
SdlBackend::SdlBackend(int width, int height, const std::string& title) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("SdlBackend: size must be positive");
    // Touches arrive as touch events only; SDL must not also turn them into mouse clicks (and
    // the other way round), or the interface would see every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());

    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // The asked size, shrunk evenly when it does not fit the usable screen area.
    glm::ivec2 size(width, height);
    SDL_Rect usable;
    // Uses the first display; if its bounds cannot be read, the asked size stays. For 720x1280 on
    // a usable 1920x1040 the scale is 1040 * 0.92 / 1280 = 0.7475, which gives 538x956.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = FitWindowToScreen(size, {usable.w, usable.h});
    const int w = size.x, h = size.y;
    // The size is in window units; with high DPI allowed, the drawable may have more pixels, hence
    // the separate drawable size.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // Copied before the cleanup, whose own SDL calls may replace the error text.
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("SDL window: " + err);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("SDL GLES 3.0 context: " + err);
    }
    // The swap interval belongs to the current context, so this comes first.
    SDL_GL_MakeCurrent(window_, context_);
    // A missing vsync is only logged; the window works without it.
    if (SDL_GL_SetSwapInterval(1) != 0) Log::Warning("SdlBackend: no vsync (" + std::string(SDL_GetError()) + ")");
    // The number is kept to tell GLContext in the destructor which context is going away.
    generation_ = GLContext::Created();
    UpdateDrawableSize();
    // Now counts from here, so window creation is not part of the engine's time.
    start_ = SDL_GetPerformanceCounter();
}

// GLContext is told while the context still exists, then the context goes, then the window it was
// made for.
SdlBackend::~SdlBackend() {
    if (context_) {
        GLContext::Destroying(generation_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Must run after every change of window size: ToPixels, finger positions and Present all use the
// stored values.
void SdlBackend::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    // Keeps a window without area from giving Screen a zero size.
    drawableW_ = std::max(1, drawableW_);
    drawableH_ = std::max(1, drawableH_);
    Screen::SetSize(drawableW_, drawableH_);
}

double SdlBackend::Now() {
    // Subtracted as integers before the conversion, so a large counter value costs no precision.
    // 3,000,000 ticks at 1,000,000 per second give 3.0.
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Scales window units to drawable pixels and flips y. In a 400x800 window with an 800x1600
// drawable, (100, 50) becomes (200, 1600 - 100) = (200, 1500).
glm::vec2 SdlBackend::ToPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // The lower bound of 1 avoids a division by zero.
    const float sx = static_cast<float>(drawableW_) / std::max(1, ww);
    const float sy = static_cast<float>(drawableH_) / std::max(1, wh);
    return {x * sx, drawableH_ - y * sy};
}

void SdlBackend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void SdlBackend::Handle(const SDL_Event& e) {
    // Passes on only real changes: minimising can bring both a focus and a minimise event, and the
    // engine hears of one pause.
    auto setPaused = [this](bool p) {
        if (paused_ == p) return;
        paused_ = p;
        Engine::SetPaused(p);
    };
    switch (e.type) {
        case SDL_QUIT:
            Engine::Quit();
            break;
        case SDL_DROPFILE:
            // SDL hands over the path's memory.
            if (e.drop.file) {
                Input::AddDroppedFile(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: Engine::Quit(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); break;
                // Focus gained while still minimised does not resume; the restore or show event
                // does.
                case SDL_WINDOWEVENT_FOCUS_GAINED: if (!minimized_) setPaused(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; setPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: minimized_ = false; setPaused(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // One resize may send both events. The size is read afresh each time, so a second
                // run gives the same result.
                case SDL_WINDOWEVENT_RESIZED: UpdateDrawableSize(); break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION: {
            // Mouse events that SDL made from a touch are dropped here as well, since the finger
            // events already report that touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            glm::vec2 p = ToPixels(e.motion.x, e.motion.y);
            Input::SetMousePosition(p);
            // With the left button held, the mouse drags touch 0, which the button press below
            // began.
            if (Input::touchSupported() && (e.motion.state & SDL_BUTTON_LMASK)) Input::TouchMoved(0, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Input's numbers are 0 left, 1 right, 2 middle, unlike SDL's own order; other buttons
            // are ignored.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) break;
            glm::vec2 p = ToPixels(e.button.x, e.button.y);
            // Set before the press, so the button goes down at the place of this event and not at
            // the last motion's.
            Input::SetMousePosition(p);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down) Input::PressMouse(button); else Input::ReleaseMouse(button);
            // The left button doubles as touch 0, so code that reads touches also works with a
            // mouse.
            if (button == 0 && Input::touchSupported()) {
                if (down) Input::TouchBegan(0, p, TouchType::Mouse); else Input::TouchEnded(0, p);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
#if SDL_VERSION_ATLEAST(2, 0, 18)
            // Fractions of a notch from smooth wheels and touchpads; older SDL has only whole
            // steps.
            float x = e.wheel.preciseX, y = e.wheel.preciseY;
#else
            float x = static_cast<float>(e.wheel.x), y = static_cast<float>(e.wheel.y);
#endif
            // A flipped wheel reports reversed signs; turning them back keeps one meaning for the
            // direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                x = -x;
                y = -y;
            }
            // Notches, 1 per click of the wheel, positive away from the user.
            Input::AddScroll(glm::vec2(x, y));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives fingers as fractions of the window from the top left: (0.25, 0.1) on an
            // 800x1600 drawable is (200, 1440).
            glm::vec2 p(e.tfinger.x * drawableW_, (1.0f - e.tfinger.y) * drawableH_);
            if (e.type == SDL_FINGERDOWN) Input::DeviceTouchBegan(e.tfinger.fingerId, p);
            else if (e.type == SDL_FINGERMOTION) Input::DeviceTouchMoved(e.tfinger.fingerId, p);
            else Input::DeviceTouchEnded(e.tfinger.fingerId, p);
            break;
        }
        case SDL_TEXTINPUT:
            // Text comes after the keyboard layout and modifiers are applied, so the key events
            // below are not used to type characters.
            Input::AddTypedText(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Backspace produces no text event, so it joins the typed text as "\b". Repeats are
            // let through: holding the key keeps deleting.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) Input::AddTypedText("\b");
            KeyCode key;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE: case SDLK_AC_BACK: key = KeyCode::Escape; break;
                case SDLK_SPACE: key = KeyCode::Space; break;
                case SDLK_RETURN: key = KeyCode::Return; break;
                case SDLK_F1: key = KeyCode::F1; break;
                case SDLK_F2: key = KeyCode::F2; break;
                case SDLK_F3: key = KeyCode::F3; break;
                case SDLK_F11: key = KeyCode::F11; break;
                // The symbol ignores Shift, and on many layouts plus is Shift with the equals key,
                // so both count as Plus.
                case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: key = KeyCode::Plus; break;
                case SDLK_MINUS: case SDLK_KP_MINUS: key = KeyCode::Minus; break;
                case SDLK_LEFT: key = KeyCode::Left; break;
                case SDLK_RIGHT: key = KeyCode::Right; break;
                case SDLK_UP: key = KeyCode::Up; break;
                case SDLK_DOWN: key = KeyCode::Down; break;
                // Leaves before `key` is read, as it has no value for unlisted keys.
                default: return;
            }
            // F11 is the window's own: full screen and back, as in every desktop program.
            if (key == KeyCode::F11) {
                // Repeats are ignored, or holding the key would flip the mode back and forth.
                // Neither the press nor the release reaches Input.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) SetFullscreen(!fullscreen_);
                break;
            }
            if (e.type == SDL_KEYDOWN) {
                // A held key is one press until its release.
                if (!e.key.repeat) Input::PressKey(key);
            } else {
                Input::ReleaseKey(key);
            }
            break;
        }
        default:
            break;
    }
}

void SdlBackend::Present() {
    // The blit must come before the swap, which shows what was drawn to the window's back buffer.
    Screen::BlitToWindow(drawableW_, drawableH_);
    SDL_GL_SwapWindow(window_);
}

void SdlBackend::MinimizeWindow() { SDL_MinimizeWindow(window_); }

WindowPlace SdlBackend::Windowed() const {
    WindowPlace place;
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    // The position read is the inside's, the one set is the frame's (with a window manager that
    // draws a title bar): the place kept is the frame's, so the window opens where it was.
    int top = 0, left = 0, bottom = 0, right = 0;
    // With the inside at (100, 130) and a title bar of 30, the place becomes (100, 100); width and
    // height stay the inside's. If the borders are unknown, the position is left as read.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        place.x -= left;
        place.y -= top;
    }
    return place;
}

void SdlBackend::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    // Read before the switch, because afterwards the window reports its full-screen position and
    // size.
    if (on) windowed_ = Windowed();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("SdlBackend: no full screen (" + std::string(SDL_GetError()) + ")");
        // On failure fullscreen_ keeps its value, so the next F11 tries the same switch again.
        return;
    }
    fullscreen_ = on;
    // Taken at once, so the next frame does not depend on a resize event having arrived.
    UpdateDrawableSize();
}

// In full screen this gives the remembered windowed place with the flag set, so a later restore
// knows both. False means the size is empty and the place is not usable.
bool SdlBackend::GetWindowPlace(WindowPlace& place) const {
    if (fullscreen_) {
        place = windowed_;
    } else {
        place = Windowed();
    }
    place.fullscreen = fullscreen_;
    return place.width > 0 && place.height > 0;
}

void SdlBackend::SetWindowPlace(const WindowPlace& place) {
    if (place.width <= 0 || place.height <= 0) return;
    // The screen that shows most of the place, else the first; a place on a screen that has gone
    // since (a monitor unplugged) opens centred on the first.
    const SDL_Rect want{place.x, place.y, place.width, place.height};
    int best = -1, bestArea = 0;
    SDL_Rect usable{0, 0, 0, 0};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r, overlap;
        // A display whose bounds cannot be read is passed over.
        if (SDL_GetDisplayUsableBounds(i, &r) != 0) continue;
        // Strictly greater, so the earlier display wins when two show equal areas.
        if (SDL_IntersectRect(&want, &r, &overlap) && overlap.w * overlap.h > bestArea) {
            best = i;
            bestArea = overlap.w * overlap.h;
            usable = r;
        }
    }
    glm::ivec2 size(place.width, place.height);
    glm::ivec2 at(place.x, place.y);
    if (best < 0) {
        // Without even the first display's bounds, the window stays as it is.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
        size = FitWindowToScreen(size, {usable.w, usable.h});
        // A 1000x600 window on a usable 1920x1040 at (0, 0) goes to (460, 220).
        at = {usable.x + (usable.w - size.x) / 2, usable.y + (usable.h - size.y) / 2};
    } else {
        // A share of 1.0 lets a window that filled the usable area come back at its full size.
        size = FitWindowToScreen(size, {usable.w, usable.h}, 1.0);
        // Pushes the window fully inside: 800 wide at x = 1500 on a usable width of 1920 moves to
        // 1120. The inner max keeps the upper limit from falling below the lower one, which clamp
        // requires.
        at = glm::clamp(at, glm::ivec2(usable.x, usable.y),
                        glm::max(glm::ivec2(usable.x, usable.y), glm::ivec2(usable.x + usable.w, usable.y + usable.h) - size));
    }
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, at.x, at.y);
    UpdateDrawableSize();
    // Last, so that SetFullscreen remembers the place just set as the one to return to.
    if (place.fullscreen) SetFullscreen(true);
}

std::unique_ptr<Backend> CreateSdlBackend(int width, int height, const std::string& title) {
    return std::make_unique<SdlBackend>(width, height, title);
}

// The platform's window is the SDL one here, so both functions create the same backend.
std::unique_ptr<Backend> CreateWindowBackend(int width, int height, const std::string& title) {
    return CreateSdlBackend(width, height, title);
}

}  // namespace engine

#include "engine/platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <sys/stat.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/platform/web/WebImages.h"
#include "engine/platform/web/WebPictureSource.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

// Writes the data folder to IndexedDB (pre.js mounts it and keeps one write running at a time).
EM_JS(void, poly_web_sync_storage, (), {
    if (Module.polySyncStorage) Module.polySyncStorage();
});

// Frames shown so far, and when the first was (ms of the page's clock), for the page (its tests
// wait for frames, not for time, and report how soon the first came).
EM_JS(void, poly_web_frame_shown, (), {
    Module.polyFrames = (Module.polyFrames || 0) + 1;
    if (Module.polyFrames === 1) Module.polyFirstFrameAt = performance.now();
});

// Presses of the phone's back button (or the browser's) since the last call: pre.js keeps an
// entry of the page's own on top of the history and counts each return from it.
EM_JS(int, poly_web_take_back_presses, (), {
    var n = Module.polyBackPresses || 0;
    Module.polyBackPresses = 0;
    return n;
});

// Leaves the page the way the history came to it (pre.js).
EM_JS(void, poly_web_leave, (), {
    if (Module.polyLeave) Module.polyLeave();
});

// Tells the page that the program has ended, with its exit code.
EM_JS(void, poly_web_finished, (int code), {
    if (Module.polyFinished) Module.polyFinished(code);
});

WebBackend* Self(void* user) { return static_cast<WebBackend*>(user); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* b = Self(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        WebBackend::Event ev;
        ev.kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebBackend::Kind::TouchBegan
                : type == EMSCRIPTEN_EVENT_TOUCHMOVE   ? WebBackend::Kind::TouchMoved
                : type == EMSCRIPTEN_EVENT_TOUCHEND    ? WebBackend::Kind::TouchEnded
                                                       : WebBackend::Kind::TouchCanceled;
        ev.id = t.identifier;
        ev.p = b->ToPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        b->Queue(std::move(ev));
    }
    // No scrolling, no page zoom, no mouse events made up from the touch. A touchcancel cannot be
    // cancelled: the browser warns about a try.
    return type != EMSCRIPTEN_EVENT_TOUCHCANCEL;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* b = Self(user);
    WebBackend::Event ev;
    ev.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebBackend::Kind::MouseDown
            : type == EMSCRIPTEN_EVENT_MOUSEUP   ? WebBackend::Kind::MouseUp
                                                 : WebBackend::Kind::MouseMove;
    // Browser buttons: 0 left, 1 middle, 2 right; the engine counts 0 left, 1 right, 2 middle.
    ev.id = e->button == 1 ? 2 : e->button == 2 ? 1 : e->button;
    ev.p = b->ToPixels(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    b->Queue(std::move(ev));
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // Notches, positive away from the player: a line-mode notch is about 3 lines, a pixel-mode one 100 px.
    const double perNotch = e->deltaMode == DOM_DELTA_LINE ? 3.0 : e->deltaMode == DOM_DELTA_PAGE ? 1.0 : 100.0;
    WebBackend::Event ev;
    ev.kind = WebBackend::Kind::Wheel;
    ev.p = glm::vec2(static_cast<float>(e->deltaX / perNotch), static_cast<float>(-e->deltaY / perNotch));
    Self(user)->Queue(std::move(ev));
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* b = Self(user);
    const std::string key = e->key;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    long code = -1;
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") code = static_cast<long>(KeyCode::Escape);
    else if (key == " ") code = static_cast<long>(KeyCode::Space);
    else if (key == "Enter") code = static_cast<long>(KeyCode::Return);
    else if (key == "F1") code = static_cast<long>(KeyCode::F1);
    else if (key == "F2") code = static_cast<long>(KeyCode::F2);
    else if (key == "F3") code = static_cast<long>(KeyCode::F3);
    if (down && !e->ctrlKey && !e->metaKey && !e->altKey) {
        // A printable key names its character (one UTF-8 code point); Backspace is typed as '\b'.
        std::string text = key == "Backspace" ? std::string("\b") : key;
        const bool printable = text == "\b" || (!text.empty() && (text.size() == 1 || (static_cast<unsigned char>(text[0]) >= 0xc0 &&
                                                                                       text.size() <= 4)));
        if (printable) {
            WebBackend::Event ev;
            ev.kind = WebBackend::Kind::Text;
            ev.text = text;
            b->Queue(std::move(ev));
        }
    }
    if (code < 0) return EM_FALSE;
    if (down && e->repeat) return EM_TRUE;
    WebBackend::Event ev;
    ev.kind = WebBackend::Kind::Key;
    ev.id = code;
    ev.down = down;
    b->Queue(std::move(ev));
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    WebBackend::Event ev;
    ev.kind = e->hidden ? WebBackend::Kind::Hidden : WebBackend::Kind::Shown;
    auto* b = Self(user);
    b->Queue(std::move(ev));
    // The frames stop while the page is hidden, and a phone may close a hidden tab without a
    // word: pause now rather than at the next frame.
    if (e->hidden) b->PollEvents();
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    WebBackend::Event ev;
    ev.kind = WebBackend::Kind::Resize;
    Self(user)->Queue(std::move(ev));
    return EM_FALSE;
}

void RunFrame(void* user) {
    // The browser runs this from its animation frames; the Backend's frame function says when to stop.
    auto* b = Self(user);
    b->DriveFrames(nullptr, nullptr);
}

}  // namespace

WebBackend::WebBackend(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("WebBackend: size must be positive");
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // The engine draws into its own frame buffer and blits it: the canvas needs no multisampling,
    // depth or stencil of its own.
    attrs.antialias = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.alpha = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    attrs.enableExtensionsByDefault = EM_TRUE;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) throw std::runtime_error("WebBackend: the browser offers no WebGL 2 context");
    emscripten_webgl_make_context_current(context_);
    generation_ = GLContext::Created();
    UpdateDrawableSize();
    // Pictures come in over the network while the frames go on.
    PictureSource::Set(ReadFetchedPicture);
    Assets::SetFetcher(FetchedAssetState);
    // Photos come from the browser's file chooser and are decoded by the browser.
    InstallWebImages();

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Moves and lifts outside the canvas still belong to a drag that began on it.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
}

WebBackend::~WebBackend() {
    emscripten_html5_remove_all_event_listeners();
    PictureSource::Set(nullptr);
    if (context_ > 0) {
        GLContext::Destroying(generation_);
        emscripten_webgl_destroy_context(context_);
    }
}

void WebBackend::UpdateDrawableSize() {
    // The canvas fills the page (web/index.html); its buffer has the device's pixels.
    emscripten_get_element_css_size(kCanvas, &cssW_, &cssH_);
    cssW_ = std::max(1.0, cssW_);
    cssH_ = std::max(1.0, cssH_);
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    drawableW_ = std::max(1, static_cast<int>(std::lround(cssW_ * ratio)));
    drawableH_ = std::max(1, static_cast<int>(std::lround(cssH_ * ratio)));
    emscripten_set_canvas_element_size(kCanvas, drawableW_, drawableH_);
    Screen::SetSize(drawableW_, drawableH_);
}

glm::vec2 WebBackend::ToPixels(double cssX, double cssY) const {
    const float sx = static_cast<float>(drawableW_ / cssW_);
    const float sy = static_cast<float>(drawableH_ / cssH_);
    return {static_cast<float>(cssX) * sx, static_cast<float>(drawableH_ - cssY * sy)};
}

double WebBackend::Now() { return emscripten_get_now() / 1000.0; }

bool WebBackend::Apply(const Event& e, std::map<long, bool>& changed) {
    switch (e.kind) {
        case Kind::TouchBegan:
        case Kind::TouchEnded:
        case Kind::TouchCanceled: {
            // One press or lift per touch per frame, or a quick tap would begin and end unseen.
            if (changed[e.id]) return false;
            if (e.kind == Kind::TouchBegan) {
                if (Input::DeviceTouchBegan(e.id, e.p) < 0) return true;  // already down
            } else {
                if (Input::DeviceFinger(e.id) < 0) return true;
                Input::DeviceTouchEnded(e.id, e.p, e.kind == Kind::TouchCanceled);
            }
            changed[e.id] = true;
            return true;
        }
        case Kind::TouchMoved:
            Input::DeviceTouchMoved(e.id, e.p);
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp: {
            const int button = static_cast<int>(e.id);
            if (button < 0 || button > 2) return true;
            // A press and its release in one frame: the release waits, like a touch's lift.
            const long key = -1000 - button;
            if (changed[key]) return false;
            Input::SetMousePosition(e.p);
            if (e.kind == Kind::MouseDown) {
                if (Input::GetMouseButton(button)) return true;
                Input::PressMouse(button);
            } else {
                if (!Input::GetMouseButton(button)) return true;
                Input::ReleaseMouse(button);
            }
            if (button == 0 && Input::touchSupported()) {
                if (e.kind == Kind::MouseDown) Input::TouchBegan(0, e.p, TouchType::Mouse); else Input::TouchEnded(0, e.p);
            }
            changed[key] = true;
            return true;
        }
        case Kind::MouseMove:
            Input::SetMousePosition(e.p);
            if (Input::touchSupported() && Input::GetMouseButton(0)) Input::TouchMoved(0, e.p);
            return true;
        case Kind::Wheel:
            Input::AddScroll(e.p);
            return true;
        case Kind::Key: {
            const auto key = static_cast<KeyCode>(e.id);
            const long slot = -2000 - e.id;
            if (changed[slot]) return false;
            if (e.down) Input::PressKey(key); else Input::ReleaseKey(key);
            changed[slot] = true;
            return true;
        }
        case Kind::Text:
            Input::AddTypedText(e.text);
            return true;
        case Kind::Hidden:
        case Kind::Shown: {
            const bool pause = e.kind == Kind::Hidden;
            if (paused_ != pause) {
                paused_ = pause;
                // Pausing writes the preference store out; the data folder follows it to storage.
                Engine::SetPaused(pause);
                if (pause) SyncStorage();
            }
            return true;
        }
        case Kind::Resize:
            UpdateDrawableSize();
            return true;
    }
    return true;
}

void WebBackend::PollEvents() {
    // The back button is the phone's back key: pressed in one frame, released in the next.
    for (int n = poly_web_take_back_presses(); n > 0; --n) {
        Queue({Kind::Key, static_cast<long>(KeyCode::Back), {}, true, {}});
        Queue({Kind::Key, static_cast<long>(KeyCode::Back), {}, false, {}});
    }
    std::map<long, bool> changed;
    while (!queue_.empty()) {
        if (!Apply(queue_.front(), changed)) break;
        queue_.pop_front();
    }
    // The preference file (or its write-ahead log) changed since the last sync: it was written out
    // (a flush or the once-a-second write); the data folder goes to storage with it.
    const std::string prefs = Prefs::filePath();
    if (!prefs.empty()) {
        double stamp = 0;
        for (const std::string& file : {prefs, prefs + "-wal"}) {
            struct stat st;
            if (stat(file.c_str(), &st) == 0)
                stamp += static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec * 1e-9 + st.st_size * 1e-3;
        }
        if (stamp != prefsStamp_) {
            prefsStamp_ = stamp;
            SyncStorage();
        }
    }
}

void WebBackend::SyncStorage() { poly_web_sync_storage(); }

void WebBackend::MinimizeWindow() {
    // Sending the game to the back leaves the page, back to where the player came from (a phone
    // closes an installed app that goes back past its start); the data folder is written first.
    SyncStorage();
    poly_web_leave();
}

void WebBackend::Present() {
    Screen::BlitToWindow(drawableW_, drawableH_);
    // The browser shows the canvas when the animation frame returns.
    poly_web_frame_shown();
}

bool WebBackend::DriveFrames(std::function<bool()> frame, std::function<int()> finish) {
    if (frame) {
        // Called by Engine::Run: hand the loop to the browser. This never returns to the caller.
        frame_ = std::move(frame);
        finish_ = std::move(finish);
        emscripten_set_main_loop_arg(RunFrame, this, 0, EM_TRUE);
        return true;
    }
    // One animation frame.
    if (frame_ && frame_()) return true;
    emscripten_cancel_main_loop();
    frame_ = nullptr;
    std::function<int()> done = std::move(finish_);
    finish_ = nullptr;
    // `done` tears the backend down (this object with it): nothing of it may be used afterwards.
    const int code = done ? done() : 0;
    poly_web_sync_storage();  // what closing the preference store wrote
    poly_web_finished(code);
    return false;
}

std::unique_ptr<Backend> CreateWindowBackend(int width, int height, const std::string&) {
    return std::make_unique<WebBackend>(width, height);
}

std::unique_ptr<Backend> CreateSdlBackend(int, int, const std::string&) {
    throw std::runtime_error("the page has no SDL window");
}

std::unique_ptr<Backend> CreateHeadlessBackend(int, int) {
    throw std::runtime_error("the page has no headless mode: it always draws into its canvas");
}

}  // namespace engine

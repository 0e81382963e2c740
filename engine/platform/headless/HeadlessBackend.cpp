/*
 * Gives the engine a GL context without a window and puts the frame in the screen buffer. The
 * constructor tries the surfaceless path, then the pbuffer path, and both end in MakeContext,
 * which binds the context to the calling thread. Once a context is current, the constructor
 * registers it with GLContext, sizes Screen and binds its framebuffer, so GL work has to come
 * after construction. Resize records a pending size that PollEvents later hands to Screen, and
 * PollEvents also moves the clock that Now returns.
 */
#include "engine/platform/headless/HeadlessBackend.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Backends.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Matches whole names in a space-separated list. Looking for EGL_KHR_image in "EGL_KHR_image_base
// EGL_KHR_image", the first hit is followed by '_' and skipped, the second ends the string and
// counts. A null list, which EGL returns when it cannot answer the query, means the extension is
// absent.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}
}  // namespace

HeadlessBackend::HeadlessBackend(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("HeadlessBackend: size must be positive");
    if (!TrySurfaceless() && !TryPbuffer())
        throw std::runtime_error(
            "HeadlessBackend: no GLES 3.0 context: EGL offers neither the Mesa surfaceless platform "
            "(EGL_MESA_platform_surfaceless) nor a pbuffer on the default display (is libegl-mesa0 installed?)");
    // The number identifies this context; the destructor hands it back so GLContext can tell which
    // one is going away.
    generation_ = GLContext::Created();
    Screen::SetSize(width_, height_);
    // A surfaceless context has no usable default framebuffer, so drawing needs Screen's buffer
    // bound from the start.
    glBindFramebuffer(GL_FRAMEBUFFER, Screen::framebuffer());
    glViewport(0, 0, width_, height_);
}

HeadlessBackend::~HeadlessBackend() {
    auto dpy = static_cast<EGLDisplay>(display_);
    if (context_) {
        // Announced before the context is destroyed, while its GL objects still exist.
        GLContext::Destroying(generation_);
        // A newer backend may have made its own context current already; leave that one alone.
        if (eglGetCurrentContext() == static_cast<EGLContext>(context_))
            eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    }
    if (surface_) eglDestroySurface(dpy, static_cast<EGLSurface>(surface_));
    // The display is left initialised: Mesa shares it per process, and terminating it under a
    // later backend of the same process (tests make several) would pull its state away.
}

// Expects display_ to be set, and surface_ too on the pbuffer path. A null config asks for a
// context without one, which needs the extensions TrySurfaceless checks. On failure context_ stays
// null and nothing created here is left behind.
bool HeadlessBackend::MakeContext(void* config) {
    auto dpy = static_cast<EGLDisplay>(display_);
    // eglCreateContext makes a context for the API bound at that moment, so GLES has to be chosen
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return false;
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, static_cast<EGLConfig>(config), EGL_NO_CONTEXT, attrs);
    if (ctx == EGL_NO_CONTEXT) return false;
    // Without a surface the context is made current on its own, which the surfaceless path relies
    // on.
    auto surf = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    if (!eglMakeCurrent(dpy, surf, surf, ctx)) {
        eglDestroyContext(dpy, ctx);
        return false;
    }
    context_ = ctx;
    return true;
}

bool HeadlessBackend::TrySurfaceless() {
    // Asking with no display returns the client extensions, which can be read before any display
    // is opened.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(client, "EGL_MESA_platform_surfaceless")) return false;
    EGLDisplay dpy = EGL_NO_DISPLAY;
    // eglGetPlatformDisplay is core in EGL 1.5; the EXT entry point serves older loaders.
    using GetPlatformDisplay = EGLDisplay (*)(EGLenum, void*, const EGLAttrib*);
    using GetPlatformDisplayExt = EGLDisplay (*)(EGLenum, void*, const EGLint*);
    if (auto fn = reinterpret_cast<GetPlatformDisplay>(eglGetProcAddress("eglGetPlatformDisplay")))
        dpy = fn(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY)
        if (auto fn = reinterpret_cast<GetPlatformDisplayExt>(eglGetProcAddress("eglGetPlatformDisplayEXT")))
            dpy = fn(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) return false;
    // Stored before MakeContext, which reads the display from this member. If a later step fails,
    // TryPbuffer overwrites it with its own display.
    display_ = dpy;
    const char* ext = eglQueryString(dpy, EGL_EXTENSIONS);
    EGLConfig config = nullptr;
    // With either extension the config stays null; otherwise one that can render GLES 3 is picked.
    if (!HasExtension(ext, "EGL_KHR_no_config_context") && !HasExtension(ext, "EGL_MESA_configless_context")) {
        const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        EGLint n = 0;
        if (!eglChooseConfig(dpy, want, &config, 1, &n) || n < 1) return false;
    }
    if (!MakeContext(config)) return false;
    mode_ = "surfaceless";
    return true;
}

bool HeadlessBackend::TryPbuffer() {
    EGLDisplay dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (dpy == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) return false;
    display_ = dpy;
    const EGLint want[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                           EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint n = 0;
    // The call can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(dpy, want, &config, 1, &n) || n < 1) return false;
    // The frame goes to the screen buffer; the pbuffer only exists to make the context current.
    const EGLint size[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    EGLSurface surf = eglCreatePbufferSurface(dpy, config, size);
    if (surf == EGL_NO_SURFACE) return false;
    // MakeContext takes the surface from this member, so it is set first and reset if the context
    // fails. The constructor then throws, and the destructor of a half-built object does not run,
    // hence the cleanup here.
    surface_ = surf;
    if (!MakeContext(config)) {
        eglDestroySurface(dpy, surf);
        surface_ = nullptr;
        return false;
    }
    mode_ = "pbuffer";
    return true;
}

// Width and Height report the new size at once, while Screen keeps the old one until the next
// PollEvents. Of several calls between two polls, the last one wins.
void HeadlessBackend::Resize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("HeadlessBackend: size must be positive");
    width_ = width;
    height_ = height;
    resized_ = true;
}

void HeadlessBackend::PollEvents() {
    // At a target of 60 each call adds 1/60 s. A target of zero or below counts as 1, so the clock
    // then moves a full second per call instead of dividing by zero.
    now_ += 1.0 / std::max(1, Engine::targetFrameRate());
    if (resized_) {
        resized_ = false;
        Screen::SetSize(width_, height_);
    }
}

void HeadlessBackend::Present() {
    // Nothing to show; finishing the frame keeps timings honest in benchmarks.
    glFlush();
}

std::unique_ptr<Backend> CreateHeadlessBackend(int width, int height) {
    return std::make_unique<HeadlessBackend>(width, height);
}

}  // namespace engine

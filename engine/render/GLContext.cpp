/*
 * Tracks the current GL context by a rising number and runs registered clean-up before that
 * context goes.
 */
#include "engine/render/GLContext.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/GL.h"

namespace engine {

namespace {
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

uint64_t GLContext::Created() { return generation_ = ++counter_; }

void GLContext::Destroying(uint64_t gen) {
    if (!generation_ || gen != generation_) return;
    // The hooks run before the generation is cleared, so alive() still holds inside them.
    for (auto& h : Hooks()) h();
    generation_ = 0;
}

void GLContext::AddReleaseHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void GLContext::Check(const char* what) {
    GLenum err = glGetError();
    if (err == GL_NO_ERROR) return;
    // glGetError hands back one flag per call; leftovers would be blamed on the next check.
    while (glGetError() != GL_NO_ERROR) {
    }
    char buf[32];
    snprintf(buf, sizeof buf, "0x%04x", err);
    throw std::runtime_error(std::string("GL error ") + buf + " in " + what);
}

}  // namespace engine

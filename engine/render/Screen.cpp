/*
 * Keeps an off-screen framebuffer of the screen's size and copies it to the window or reads it
 * back. SetSize merely records the new size; framebuffer() notices the difference on its next call
 * and rebuilds. BlitToWindow and ReadPixels go through framebuffer() as well, so they can trigger
 * that rebuild and then see a black image.
 */
#include "engine/render/Screen.h"

#include <stdexcept>

#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Screen::SetSize: size must be positive");
    width_ = width;
    height_ = height;
}

void Screen::Release() {
    // GL names from a dead context are just forgotten, since the same numbers may belong to other
    // objects in a new one.
    if (fbo_ && GLContext::alive(generation_)) {
        GLuint fbo = fbo_, rbs[2] = {color_, depth_};
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(2, rbs);
    }
    fbo_ = color_ = depth_ = 0;
    fboW_ = fboH_ = 0;
    generation_ = 0;
    hasFrame_ = false;
}

uint32_t Screen::framebuffer() {
    if (!GLContext::available()) throw std::runtime_error("Screen: no GL context");
    if (fbo_ && GLContext::alive(generation_) && fboW_ == width_ && fboH_ == height_) return fbo_;
    if (!hookAdded_) {
        GLContext::AddReleaseHook(&Screen::Release);
        hookAdded_ = true;
    }
    if (!GLContext::alive(generation_)) fbo_ = color_ = depth_ = 0;
    // This also clears hasFrame_, so a resized screen counts as undrawn until the next
    // MarkDrawn().
    Release();
    GLuint fbo = 0, rbs[2] = {0, 0};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rbs);
    glBindRenderbuffer(GL_RENDERBUFFER, rbs[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, rbs[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbs[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbs[1]);
    fbo_ = fbo;
    color_ = rbs[0];
    depth_ = rbs[1];
    fboW_ = width_;
    fboH_ = height_;
    // Stored before the completeness check, because Release() deletes the new objects only if
    // their generation is alive.
    generation_ = GLContext::generation();
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        throw std::runtime_error("Screen: framebuffer incomplete");
    }
    // A fresh screen starts black, like a window.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return fbo_;
}

void Screen::BlitToWindow(int windowWidth, int windowHeight) {
    // Fetched before the binds below, as a rebuild changes the framebuffer binding.
    GLuint src = framebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // The picture is stretched to the window without keeping its proportions: 720x1280 into
    // 360x640 halves both sides.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image Screen::ReadPixels(int x, int y, int w, int h) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_)
        throw std::out_of_range("Screen::ReadPixels rectangle outside the screen");
    return ReadFramebufferPixels(framebuffer(), x, y, w, h);
}

}  // namespace engine

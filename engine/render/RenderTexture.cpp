/*
 * Manages a framebuffer that draws into a colour texture, and reads pixels back from it. The GL
 * objects are made by the first framebuffer() call, not by the constructor, and are tagged with
 * the context generation they belong to. When that context is gone the old names are forgotten and
 * new objects are made on the next use. Release does the same on demand, so the target stays
 * usable after it.
 */
#include "engine/render/RenderTexture.h"

#include <stdexcept>

#include "engine/render/GL.h"
#include "engine/render/GLContext.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(width), height_(height), depthBits_(depthBits) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("RenderTexture: size must be positive");
    color_ = Texture::CreateEmpty(width, height, TextureFormat::RGBA8);
    color_->SetName("render target");
}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::Release() {
    // Names from a lost context are only forgotten, not deleted: in a newer context the same
    // numbers could belong to other objects.
    if (fbo_ && GLContext::alive(generation_)) {
        GLuint fbo = fbo_, rb = depth_;
        glDeleteFramebuffers(1, &fbo);
        if (rb) glDeleteRenderbuffers(1, &rb);
    }
    fbo_ = depth_ = 0;
    generation_ = 0;
}

uint32_t RenderTexture::framebuffer() {
    if (!GLContext::available()) throw std::runtime_error("RenderTexture: no GL context");
    if (fbo_ && GLContext::alive(generation_)) return fbo_;
    // Reached with nothing made yet or with names from a dead context, so there is nothing to
    // delete.
    fbo_ = depth_ = 0;
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_->id(), 0);
    if (depthBits_ > 0) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        // Any request above 16 bits gets 24, and 1 to 16 get 16; zero or less skips the depth
        // buffer altogether.
        glRenderbufferStorage(GL_RENDERBUFFER, depthBits_ > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
        depth_ = rb;
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Stored before the status is acted on, because Release frees only what the members hold; with
    // fbo_ still 0 a failed setup would leak both objects.
    fbo_ = fbo;
    generation_ = GLContext::generation();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        throw std::runtime_error("RenderTexture: framebuffer incomplete");
    }
    return fbo_;
}

Image RenderTexture::ReadPixels(int x, int y, int w, int h) {
    // The rectangle is checked before framebuffer() is called, so a bad request throws without
    // creating any GL objects.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_)
        throw std::out_of_range("RenderTexture::ReadPixels rectangle outside the target");
    return ReadFramebufferPixels(framebuffer(), x, y, w, h);
}

Image ReadFramebufferPixels(uint32_t framebuffer, int x, int y, int w, int h) {
    GLint previous = 0;
    // The caller's read binding is saved here and put back after the read, so a read between draws
    // does not redirect later ones.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    Image out(w, h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, previous);
    GLContext::Check("ReadPixels");
    return out;
}

}  // namespace engine

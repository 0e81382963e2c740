#pragma once
// An off-screen render target: an RGBA8 colour texture and a 24-bit depth buffer. A camera with
// a target texture draws into it instead of the screen; the colour texture can be shown by
// anything that takes a Texture.
#include <cstdint>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    const std::shared_ptr<Texture>& colorTexture() const { return color_; }

    // The framebuffer, created on first use in the current context.
    uint32_t framebuffer();
    // Pixels of the rectangle (x, y, w, h), origin bottom-left; throws outside the target.
    Image ReadPixels(int x, int y, int w, int h);
    Image ReadPixels() { return ReadPixels(0, 0, width_, height_); }
    // Frees the GPU objects now (they are made again when next used).
    void Release();

private:
    int width_, height_, depthBits_;
    std::shared_ptr<Texture> color_;
    uint32_t fbo_ = 0, depth_ = 0;
    uint64_t generation_ = 0;
};

// Reads a rectangle of the framebuffer that is bound for reading (helper for targets and the
// screen). Origin bottom-left; rows come back bottom first.
Image ReadFramebufferPixels(uint32_t framebuffer, int x, int y, int w, int h);

}  // namespace engine

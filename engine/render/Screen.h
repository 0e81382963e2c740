#pragma once
// The screen as the game sees it: its size in pixels and the framebuffer that cameras without a
// target draw into. Both backends draw the frame into an off-screen buffer of the screen's size;
// the desktop backend copies it to the window when it presents. So the last frame can always be
// read back (screenshots, the photo of a finished picture), before or after presenting.
#include <cstdint>

#include "engine/render/Image.h"

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }

    // --- backends ---
    static void SetSize(int width, int height);
    // The screen's framebuffer, made (or remade after a resize) in the current context.
    static uint32_t framebuffer();
    // Copies the screen buffer to framebuffer 0 of a window of the given size.
    static void BlitToWindow(int windowWidth, int windowHeight);
    // Whether anything has been drawn since the buffer was made.
    static bool hasFrame() { return hasFrame_; }
    static void MarkDrawn() { hasFrame_ = true; }

    // Pixels of (x, y, w, h), origin bottom-left; throws outside the screen or without a context.
    static Image ReadPixels(int x, int y, int w, int h);
    static Image ReadPixels() { return ReadPixels(0, 0, width_, height_); }

private:
    static void Release();
    static inline int width_ = 720;
    static inline int height_ = 1280;
    static inline uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    static inline int fboW_ = 0, fboH_ = 0;
    static inline uint64_t generation_ = 0;
    static inline bool hasFrame_ = false;
    static inline bool hookAdded_ = false;
};

}  // namespace engine

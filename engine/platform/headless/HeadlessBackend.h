#pragma once
// Headless backend: a GLES 3.0 context on EGL without any display. Mesa's surfaceless platform
// comes first; a pbuffer on the default display is the fallback. The frame is drawn into the
// screen buffer (engine/render/Screen), which is the default framebuffer here. The clock is
// virtual: each PollEvents advances it by one frame at the target frame rate.
#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height);
    ~HeadlessBackend() override;

    void PollEvents() override;
    void Present() override;
    double Now() override { return now_; }
    bool IsVirtualClock() const override { return true; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    // The off-screen window changes size, as a desktop window does when the player drags its
    // edge: the next frame's events bring the new size to the screen, and everything laid out on
    // it follows from that frame on. Throws for a size that is not positive.
    void Resize(int width, int height);

    // Which EGL path was taken ("surfaceless" or "pbuffer").
    const char* mode() const { return mode_; }

private:
    bool TrySurfaceless();
    bool TryPbuffer();
    bool MakeContext(void* config);

    int width_, height_;
    bool resized_ = false;
    double now_ = 0;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    const char* mode_ = "";
    uint64_t generation_ = 0;
};

}  // namespace engine

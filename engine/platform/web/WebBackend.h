#pragma once
// The backend of the page: a WebGL 2 context on the canvas "#canvas", the browser's animation
// frames as the frame loop, and the page's touch, mouse, wheel, key and visibility events.
//
// Events arrive from the browser between frames; they are queued and handed to Input once per
// frame, and a touch changes phase at most once per frame (a tap whose press and lift fall into
// one frame is seen as a press in one frame and a lift in the next, as a phone reports it).
// The phone's back button (the browser's too) is the back key. A hidden page pauses the app; the data folder is written to the browser's storage when the
// preference store writes out, on pause and when the page goes away.
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class WebBackend : public Backend {
public:
    WebBackend(int width, int height);
    ~WebBackend() override;

    void PollEvents() override;
    void Present() override;
    double Now() override;
    bool IsVirtualClock() const override { return false; }
    int Width() const override { return drawableW_; }
    int Height() const override { return drawableH_; }
    bool DriveFrames(std::function<bool()> frame, std::function<int()> finish) override;
    void MinimizeWindow() override;

    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCanceled, MouseDown, MouseUp, MouseMove, Wheel, Key, Text, Hidden, Shown, Resize };
    struct Event {
        Kind kind;
        long id = 0;        // browser touch identifier, mouse button, key code
        glm::vec2 p{0};     // pixels, origin bottom-left; wheel: notches
        bool down = false;  // key pressed
        std::string text;
    };
    void Queue(Event e) { queue_.push_back(std::move(e)); }
    // CSS pixels on the canvas to frame-buffer pixels.
    glm::vec2 ToPixels(double cssX, double cssY) const;

private:
    void UpdateDrawableSize();
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const Event& e, std::map<long, bool>& changed);
    void SyncStorage();

    std::deque<Event> queue_;
    int context_ = 0;
    uint64_t generation_ = 0;
    int drawableW_ = 1, drawableH_ = 1;
    double cssW_ = 1, cssH_ = 1;
    bool paused_ = false;
    double prefsStamp_ = -1;  // modification time of the preference file last synced
    std::function<bool()> frame_;
    std::function<int()> finish_;
};

}  // namespace engine

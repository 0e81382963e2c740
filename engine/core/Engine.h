#pragma once
// The frame loop. One frame:
//   backend events -> input; async polls; starts; fixed steps (0.02 s each, with their routines);
//   Update; next-frame and timed routines; LateUpdate; render; end-of-frame routines; destroys.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the loop needs from the platform: events, a clock, the screen and presenting a frame.
// A desktop window's size and place on the screens, in the window system's units (the top-left
// corner from the desktop's), and whether it fills its screen.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual void PollEvents() = 0;       // fills Input, asks for quit, pause and resume
    virtual void Present() = 0;          // shows the drawn frame (no-op without a display)
    virtual double Now() = 0;            // real seconds since the backend started
    virtual bool IsVirtualClock() const = 0;
    virtual int Width() const = 0;       // drawable size in pixels
    virtual int Height() const = 0;
    virtual void MinimizeWindow() {}     // move-to-back on the desktop
    // A desktop window's place, for the next run to open at (none without such a window), and
    // putting it there: kept on a screen that shows it, no larger than that screen.
    virtual bool GetWindowPlace(WindowPlace& place) const {
        (void)place;
        return false;
    }
    virtual void SetWindowPlace(const WindowPlace& place) { (void)place; }
    // A backend whose platform calls the frames itself (the browser's animation frames) takes the
    // loop: it calls `frame` until that returns false, then `finish`, and returns true at once.
    virtual bool DriveFrames(std::function<bool()> frame, std::function<int()> finish) {
        (void)frame;
        (void)finish;
        return false;
    }
};

class Engine {
public:
    using Hook = std::function<void()>;

    static void SetBackend(std::unique_ptr<Backend> backend);
    static Backend* backend();

    // Runs one frame.
    static void Step();
    // Runs frames until Quit is called or `maxFrames` frames have run (0 = no limit), pacing to the
    // target frame rate on a real clock, then `finish`; returns what `finish` returns (0 without).
    // In the browser the page runs the frames: Run returns 0 at once and `finish` runs after the
    // last frame, so it must hold nothing of the caller's stack.
    static int Run(int64_t maxFrames = 0, std::function<int()> finish = nullptr);

    // Polls that run at the start of every frame (network replies, file loads, audio).
    static int AddPoll(Hook hook);
    // Drawing; runs after LateUpdate.
    static int AddRender(Hook hook);
    // Runs when the frame is over (after destroys): store write-outs and the like.
    static int AddFrameEnd(Hook hook);
    static void RemoveHook(int id);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static void Quit();
    static bool quitRequested();
    // Quits because something the run cannot go on without failed; the program exits with an error.
    static void QuitWithError();
    static bool quitWithError();
    // Pause and resume of the whole app (focus lost, minimised); components hear OnApplicationPause.
    static void SetPaused(bool paused);
    static bool paused();
    // Pause listeners outside the scene (the preference store writes out on pause and quit).
    static int AddPauseListener(std::function<void(bool)> fn);
    static int AddQuitListener(Hook fn);

    // Calls OnApplicationQuit everywhere, destroys every object and runs the quit listeners.
    static void Shutdown();
    // Forgets hooks and state (tests).
    static void ResetForTests();
};

}  // namespace engine

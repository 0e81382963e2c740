#pragma once
// Frame time as the game sees it. The frame loop sets it; in headless runs it
// follows a virtual clock that advances one frame interval per frame.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return 0.02f; }
    static double time() { return time_; }  // seconds of accumulated frame time since start
    static double realtimeSinceStartup() { return realtime_; }
    static int64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s; }
    // Only the frame loop (and tests of the loop) set the clock.
    static void Advance(float dt, double realtime);
    static void NextFrameCount() { ++frameCount_; }
    static void Reset();
    // While the fixed steps run, deltaTime reads as the fixed step.
    static void SetInFixedStep(bool inFixed);

private:
    static inline float deltaTime_ = 0;
    static inline float savedDelta_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double realtime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline float timeScale_ = 1;
};

}  // namespace engine

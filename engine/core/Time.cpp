/*
 * Keeps the frame clock, adding scaled time and swapping deltaTime for the length of the fixed
 * steps.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float dt, double realtime) {
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    realtime_ = realtime;
}

void Time::SetInFixedStep(bool inFixed) {
    if (inFixed) {
        // A second true before the false would overwrite the saved frame delta.
        savedDelta_ = deltaTime_;
        deltaTime_ = fixedDeltaTime();
    } else {
        deltaTime_ = savedDelta_;
    }
}

void Time::Reset() {
    deltaTime_ = savedDelta_ = unscaledDeltaTime_ = 0;
    time_ = realtime_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
}

}  // namespace engine

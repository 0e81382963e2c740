/*
 * Events fed between two BeginFrame calls pile up in static members, and readers see their sum as
 * one frame. The device-id functions translate to finger ids and then go through the plain touch
 * functions, so both routes fill the same list. Nothing here locks, so feeding and reading need to
 * share a thread.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    for (int i = 0; i < 3; ++i) down_[i] = up_[i] = false;
    for (auto& k : keyDown_) k = false;
    for (auto& k : keyTaken_) k = false;
    scroll_ = glm::vec2(0);
    typed_.clear();
    dropped_.clear();
    // A finished touch stays listed for the frame in which it ended, so readers can see that
    // phase; it has to go before the loop below marks the rest Stationary.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0);
    }
}

void Input::PressMouse(int button) {
    if (!Valid(button)) return;
    held_[button] = true;
    down_[button] = true;
}

void Input::ReleaseMouse(int button) {
    if (!Valid(button)) return;
    held_[button] = false;
    // A click that starts and ends within one frame leaves held false but down and up both true.
    up_[button] = true;
}

void Input::PressKey(KeyCode key) {
    keyDown_[static_cast<int>(key)] = true;
    keyHeld_[static_cast<int>(key)] = true;
}

void Input::ReleaseKey(KeyCode key) { keyHeld_[static_cast<int>(key)] = false; }

void Input::TouchBegan(int fingerId, glm::vec2 p, TouchType type) {
    touches_.push_back(Touch{fingerId, p, glm::vec2(0), TouchPhase::Began, type});
}

void Input::TouchMoved(int fingerId, glm::vec2 p) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) {
            // Deltas add up over a frame: moves from x 10 to 14 to 20 give 10.
            t.deltaPosition += p - t.position;
            t.position = p;
            // Began survives a move in the same frame, so a reader still sees the touch start.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            return;
        }
}

void Input::TouchEnded(int fingerId, glm::vec2 p, bool canceled) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            t.deltaPosition += p - t.position;
            t.position = p;
            t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            return;
        }
}

int Input::DeviceFinger(int64_t deviceId) {
    auto it = deviceFingers_.find(deviceId);
    return it == deviceFingers_.end() ? -1 : it->second;
}

int Input::DeviceTouchBegan(int64_t deviceId, glm::vec2 p) {
    if (deviceFingers_.count(deviceId)) return -1;
    auto held = [](int id) {
        for (const auto& [device, finger] : deviceFingers_)
            if (finger == id) return true;
        return std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    // With touch supported and fingers 1 and 3 held, the new one gets 2.
    int finger = touchSupported_ ? 1 : 0;
    while (held(finger)) ++finger;
    deviceFingers_[deviceId] = finger;
    TouchBegan(finger, p);
    return finger;
}

void Input::DeviceTouchMoved(int64_t deviceId, glm::vec2 p) {
    const int finger = DeviceFinger(deviceId);
    if (finger >= 0) TouchMoved(finger, p);
}

void Input::DeviceTouchEnded(int64_t deviceId, glm::vec2 p, bool canceled) {
    const int finger = DeviceFinger(deviceId);
    if (finger < 0) return;
    TouchEnded(finger, p, canceled);
    // The finger id stays taken through touches_ until the next BeginFrame.
    deviceFingers_.erase(deviceId);
}

void Input::Reset() {
    BeginFrame();
    touches_.clear();
    deviceFingers_.clear();
    for (int i = 0; i < 3; ++i) held_[i] = false;
    for (auto& k : keyHeld_) k = false;
    mouse_ = glm::vec2(0);
}

}  // namespace engine

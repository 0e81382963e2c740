#pragma once
// Pointer, wheel and key state for the current frame. The platform backend (or a test) feeds it
// between frames; game code reads it. Screen coordinates are pixels with the origin at the
// bottom-left corner, y upwards.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What made a touch: a finger on the screen, or the mouse standing in for one on the phone
// platforms (its cursor hides nothing, a finger hides what is under it).
enum class TouchType { Direct, Mouse };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
};

// Plus is the key with + on it (also = unshifted, and the keypad's); the arrows are Left, Right,
// Up and Down.
enum class KeyCode { Escape, Back = Escape, Space, Return, F1, F2, F3, F11, Plus, Minus, Left, Right, Up, Down, Count };

class Input {
public:
    static glm::vec2 mousePosition() { return mouse_; }
    static bool GetMouseButton(int button) { return Valid(button) && held_[button]; }
    static bool GetMouseButtonDown(int button) { return Valid(button) && down_[button]; }
    static bool GetMouseButtonUp(int button) { return Valid(button) && up_[button]; }
    static glm::vec2 mouseScrollDelta() { return scroll_; }  // wheel notches this frame
    // The wheel as an axis: a tenth per notch, positive away from the player.
    static float scrollWheelAxis() { return scroll_.y * 0.1f; }
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_.at(index); }
    static const std::vector<Touch>& touches() { return touches_; }
    static bool GetKeyDown(KeyCode key) { return keyDown_[static_cast<int>(key)]; }
    static bool GetKey(KeyCode key) { return keyHeld_[static_cast<int>(key)]; }
    // A press that only one reader may act on (the back key closes one dialog): true for the first
    // caller in the frame the key went down, false for every later one. GetKeyDown still reports
    // the press to those who only look.
    static bool TakeKeyDown(KeyCode key) {
        const int k = static_cast<int>(key);
        if (!keyDown_[k] || keyTaken_[k]) return false;
        keyTaken_[k] = true;
        return true;
    }
    // Text typed this frame (UTF-8); a backspace shows as '\b'.
    static const std::string& inputString() { return typed_; }
    static void AddTypedText(const std::string& utf8) { typed_ += utf8; }
    // Files dropped on the window this frame (full paths), in the order they came.
    static const std::vector<std::string>& droppedFiles() { return dropped_; }
    static void AddDroppedFile(const std::string& path) { dropped_.push_back(path); }
    // Touch devices report touches; the mouse is mapped onto touch 0 on the phone platforms.
    static bool touchSupported() { return touchSupported_; }
    static void SetTouchSupported(bool s) { touchSupported_ = s; }

    // --- feeding (backend and tests) ---
    // Clears the one-frame flags (down, up, wheel, key presses, ended touches). Called by the frame
    // loop before the backend reads new events.
    static void BeginFrame();
    static void SetMousePosition(glm::vec2 p) { mouse_ = p; }
    static void PressMouse(int button);
    static void ReleaseMouse(int button);
    static void AddScroll(glm::vec2 delta) { scroll_ += delta; }
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Touch events: a new finger, a move, a lift.
    static void TouchBegan(int fingerId, glm::vec2 p, TouchType type = TouchType::Direct);
    static void TouchMoved(int fingerId, glm::vec2 p);
    static void TouchEnded(int fingerId, glm::vec2 p, bool canceled = false);
    // The same for a backend that reads touches under its device's own ids: a new touch takes the
    // smallest finger id that no touch holds, as a phone numbers its touches (0 is the mouse on
    // the phone platforms); a touch that ended this frame still holds its id, so one that begins
    // as another lifts does not take over the lifted one's. DeviceTouchBegan gives the finger id,
    // or -1 for a touch that is down already; moves and lifts of an unknown touch are dropped.
    static int DeviceTouchBegan(int64_t deviceId, glm::vec2 p);
    static void DeviceTouchMoved(int64_t deviceId, glm::vec2 p);
    static void DeviceTouchEnded(int64_t deviceId, glm::vec2 p, bool canceled = false);
    // The finger id of a device's touch that is down, -1 for none.
    static int DeviceFinger(int64_t deviceId);
    static void Reset();

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }
    static inline glm::vec2 mouse_{0};
    static inline glm::vec2 scroll_{0};
    static inline bool held_[3] = {}, down_[3] = {}, up_[3] = {};
    static inline bool keyDown_[static_cast<int>(KeyCode::Count)] = {};
    static inline bool keyHeld_[static_cast<int>(KeyCode::Count)] = {};
    static inline bool keyTaken_[static_cast<int>(KeyCode::Count)] = {};
    static inline std::vector<Touch> touches_;
    static inline std::map<int64_t, int> deviceFingers_;  // device touch id -> finger id
    static inline std::string typed_;
    static inline std::vector<std::string> dropped_;
    static inline bool touchSupported_ = false;
};

}  // namespace engine

// Key presses that only one reader may act on; the finger ids a backend's device touches get.
#include <gtest/gtest.h>

#include "engine/core/Input.h"

namespace {

// Taking a press hides it from later takers but not from GetKeyDown, which still reports it in
// that frame.
TEST(InputTakeKeyDown, OnlyTheFirstReaderTakesAPress) {
    engine::Input::Reset();
    EXPECT_FALSE(engine::Input::TakeKeyDown(engine::KeyCode::Back));
    engine::Input::PressKey(engine::KeyCode::Back);
    EXPECT_TRUE(engine::Input::TakeKeyDown(engine::KeyCode::Back));
    EXPECT_FALSE(engine::Input::TakeKeyDown(engine::KeyCode::Back));
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Back));
    // A new frame starts afresh, so a new press of the same key can be taken again.
    engine::Input::BeginFrame();
    engine::Input::PressKey(engine::KeyCode::Back);
    EXPECT_TRUE(engine::Input::TakeKeyDown(engine::KeyCode::Back));
    engine::Input::Reset();
}

// A device's touches take the smallest free finger ids; a lifted touch keeps its id for the rest
// of its frame, so one that begins as it lifts takes the next; unknown and repeated events are
// dropped.
TEST(InputDeviceTouches, NewTouchesTakeTheSmallestFreeFingerId) {
    using engine::Input;
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "mouse on touch 0" : "no mouse touch");
        Input::Reset();
        Input::SetTouchSupported(phone);
        const int first = phone ? 1 : 0;
        EXPECT_EQ(Input::DeviceTouchBegan(700, {1, 1}), first);
        EXPECT_EQ(Input::DeviceTouchBegan(900, {2, 2}), first + 1);
        EXPECT_EQ(Input::DeviceTouchBegan(700, {3, 3}), -1);  // down already
        EXPECT_EQ(Input::touchCount(), 2);

        Input::BeginFrame();
        Input::DeviceTouchMoved(700, {5, 1});
        Input::DeviceTouchEnded(700, {6, 1});
        EXPECT_EQ(Input::DeviceFinger(700), -1);
        EXPECT_EQ(Input::DeviceTouchBegan(800, {7, 7}), first + 2);  // the lifted id is still in the list
        Input::DeviceTouchMoved(700, {9, 9});                        // lifted: dropped
        Input::DeviceTouchEnded(555, {9, 9});                        // never down: dropped
        ASSERT_EQ(Input::touchCount(), 3);
        EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
        EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(6, 1));
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 0));

        Input::BeginFrame();
        EXPECT_EQ(Input::DeviceTouchBegan(600, {8, 8}), first);  // free again once gone from the list
        EXPECT_EQ(Input::DeviceFinger(900), first + 1);
        EXPECT_EQ(Input::DeviceFinger(800), first + 2);
    }
    Input::SetTouchSupported(false);
    Input::Reset();
}

}  // namespace

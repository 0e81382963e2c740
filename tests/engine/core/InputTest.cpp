// Key presses that only one reader may act on.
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

}  // namespace

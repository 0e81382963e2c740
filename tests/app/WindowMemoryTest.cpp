// The desktop window opens where the last run left it: size, place and full screen go through the
// preference store from one run to the next.
#include <gtest/gtest.h>

#include <optional>

#include "app/WindowMemory.h"
#include "engine/io/Prefs.h"
#include "support/ScriptedBackend.h"
#include "support/TestApp.h"

namespace {

using polypuzzle::RememberWindowPlace;
using polypuzzle::RestoreWindowPlace;

// A window whose place the test sets and reads.
class PlacedWindow : public testsupport::ScriptedBackend {
public:
    std::optional<engine::WindowPlace> place;  // none: a backend without a window
    int moves = 0;
    bool GetWindowPlace(engine::WindowPlace& out) const override {
        if (place) out = *place;
        return place.has_value();
    }
    void SetWindowPlace(const engine::WindowPlace& p) override {
        place = p;
        ++moves;
    }
};

class WindowMemoryTest : public testing::Test {
protected:
    void SetUp() override { engine::Prefs::Open(data.str()); }
    void TearDown() override { engine::Prefs::Close(); }
    // The next run of the game: the store read again from its file.
    void NextRun() {
        engine::Prefs::Close();
        engine::Prefs::Open(data.str());
    }
    testsupport::TempDir data;
};

TEST_F(WindowMemoryTest, TheNextRunOpensWhereTheLastLeftItsWindow) {
    PlacedWindow first;
    RestoreWindowPlace(first);
    EXPECT_EQ(first.moves, 0) << "a first run opens as it was made";

    for (const engine::WindowPlace& left : {engine::WindowPlace{140, 60, 1280, 720, false},
                                            engine::WindowPlace{-1800, 20, 900, 1400, true}}) {
        PlacedWindow window;
        window.place = left;
        RememberWindowPlace(window);
        NextRun();
        PlacedWindow next;
        RestoreWindowPlace(next);
        ASSERT_EQ(next.moves, 1);
        EXPECT_EQ(*next.place, left);
    }
}

TEST_F(WindowMemoryTest, NoWindowOrNoUsableSizeLeavesTheWindowAlone) {
    PlacedWindow headless;  // no window: nothing is stored
    RememberWindowPlace(headless);
    NextRun();
    PlacedWindow next;
    RestoreWindowPlace(next);
    EXPECT_EQ(next.moves, 0);

    // A stored size no window can have (a hand-edited or damaged store) is not used.
    engine::Prefs::SetInt("windowWidth", 0);
    engine::Prefs::SetInt("windowHeight", 700);
    RestoreWindowPlace(next);
    EXPECT_EQ(next.moves, 0);
}

}  // namespace

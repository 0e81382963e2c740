// The desktop window opens at the size asked for, or smaller with the same shape when the screen
// is too small for it.
#include <gtest/gtest.h>

#include "engine/platform/WindowFit.h"

TEST(WindowFitTest, TheAskedShapeIsKeptWhenTheScreenIsTooSmall) {
    struct Case {
        glm::ivec2 asked, usable, expected;
    } cases[] = {
        {{720, 1280}, {1920, 1080}, {558, 993}},   // portrait on a landscape screen: by height
        {{1280, 720}, {1280, 1400}, {1177, 662}},  // landscape, a little too wide: by width, still landscape
        {{1080, 1920}, {1280, 1400}, {724, 1288}}, // a large phone's size on a small screen
        {{720, 1280}, {2560, 1440}, {720, 1280}},  // fits: as asked
        {{400, 300}, {0, 0}, {400, 300}},          // no usable area known: as asked
    };
    for (const Case& c : cases) {
        const glm::ivec2 got = engine::FitWindowToScreen(c.asked, c.usable);
        EXPECT_EQ(got, c.expected) << c.asked.x << "x" << c.asked.y << " on " << c.usable.x << "x" << c.usable.y;
        // Shape kept to within a pixel's rounding.
        EXPECT_NEAR(static_cast<double>(got.x) / got.y, static_cast<double>(c.asked.x) / c.asked.y, 0.003);
    }
}

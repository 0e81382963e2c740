// The next picture a list offers after a finished one: the first unfinished picture after it,
// going round to the list's start, never the picture itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/PictureList.h"

namespace {

TEST(PictureListTest, TheNextUnfinishedPictureComesAfterTheCurrentOneAndGoesRound) {
    const std::vector<std::string> order = {"a", "b", "c", "d"};
    const struct {
        const char* after;
        std::set<std::string> finished;
        const char* next;
    } cases[] = {
        {"a", {"a"}, "b"},                 // the one right after
        {"a", {"a", "b", "c"}, "d"},       // finished ones are passed over
        {"c", {"a", "c", "d"}, "b"},       // round from the end to the start
        {"b", {}, "c"},                    // the current one need not be finished yet
        {"b", {"a", "c", "d"}, ""},        // only the current one is left: none
        {"zz", {"a"}, "b"},                // not in the list: from the start
    };
    for (const auto& c : cases) {
        const std::string got = PictureList::NextUnfinished(
            order, c.after, [&](const std::string& n) { return c.finished.count(n) > 0; });
        EXPECT_EQ(got, c.next) << "after " << c.after;
    }
    EXPECT_EQ(PictureList::NextUnfinished({}, "a", [](const std::string&) { return false; }), "");
}

}  // namespace

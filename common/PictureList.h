#pragma once
// A screen that lists pictures to play. The finishing layout asks the list a game came from for
// the picture to take on to (the next one of the list the player has not finished yet) and, once
// the player is back on the list, has the list open it the way a tap on its thumbnail does.
#include <functional>
#include <string>
#include <vector>

class PictureList {
public:
    virtual ~PictureList() = default;
    // The first picture after `fileName` in the list's order, going round to the list's start,
    // that is not finished; empty when there is none.
    virtual std::string NextUnfinishedAfter(const std::string& fileName) const = 0;
    // Opens `fileName` from the list as its thumbnail's tap would. False when the list cannot
    // open it now (nothing happens then).
    virtual bool OpenFromList(const std::string& fileName) = 0;

    // The rule of NextUnfinishedAfter over a list in its order.
    static std::string NextUnfinished(const std::vector<std::string>& order, const std::string& after,
                                      const std::function<bool(const std::string&)>& finished) {
        const size_t n = order.size();
        size_t start = 0;
        for (size_t i = 0; i < n; ++i)
            if (order[i] == after) start = i + 1;
        for (size_t k = 0; k < n; ++k) {
            const std::string& name = order[(start + k) % n];
            if (name != after && !finished(name)) return name;
        }
        return {};
    }
};

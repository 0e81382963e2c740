#pragma once
// Process-wide state (singleton instances and the like) registers how to forget itself here, so that
// a test can start from a fresh world inside one process.
#include <functional>
#include <vector>

namespace engine {

class StaticResets {
public:
    static void Add(std::function<void()> reset) { List().push_back(std::move(reset)); }
    static void RunAll() {
        for (auto& r : List()) r();
    }

private:
    static std::vector<std::function<void()>>& List() {
        static std::vector<std::function<void()>> list;
        return list;
    }
};

}  // namespace engine

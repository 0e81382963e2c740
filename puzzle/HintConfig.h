#pragma once
// What the hint item is set up with: the starting stock and the two actions the game supplies.
#include <cstdint>
#include <functional>

class UIPoly;

class HintConfig {
public:
    int32_t defaultNum = 0;
    std::function<void()> showFetch;       // opens the hint dialog
    std::function<void(UIPoly*)> runHint;  // runs a hint on a piece
};

#pragma once
// Every sprite of the interface folder "UI", loaded once for the run. The level map's digits, the
// menu cards' and banners' button backgrounds are picked from it by name.
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

class UISprites {
public:
    using List = std::vector<std::shared_ptr<engine::Sprite>>;

    // The sprites in name order; a file that does not decode is left out (and logged).
    static const List& All();
    // The first sprite whose name contains `text`, or empty.
    static std::shared_ptr<engine::Sprite> FirstContaining(const List& sprites, const std::string& text);
};

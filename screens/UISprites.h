#pragma once
// The sprites of the interface folder "UI", each decoded once for the run, whoever asks for it:
// the scene builders by name, the level map's digits and the menu cards' and banners' button
// backgrounds from the whole folder.
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

class UISprites {
public:
    using List = std::vector<std::shared_ptr<engine::Sprite>>;

    // The sprite of "UI/<name>", or none when no such file ships or it does not decode (that
    // logged).
    static std::shared_ptr<engine::Sprite> Get(const std::string& name);
    // The sprites in name order; a file that does not decode is left out.
    static const List& All();
    // The first sprite whose name contains `text`, or empty.
    static std::shared_ptr<engine::Sprite> FirstContaining(const List& sprites, const std::string& text);
};

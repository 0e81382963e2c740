#pragma once
// The parts every picture list screen is built from: the screen itself, its top bar, its grid of
// thumbnails and the tab bar at the bottom.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {
class Component;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace polypuzzle::listparts {

inline constexpr float kTopBar = 110;
inline constexpr float kTabBar = 130;
// A picture grid takes as many columns as its width holds, up to this many.
inline constexpr int kMaxColumns = 5;

struct Tab {
    const char* name;
    const char* icon;
    bool available;
    bool current;
    std::function<void()> onClick;
};

// A full-screen list screen, inactive until the builder has filled it.
engine::RectTransform* Screen(const std::string& name, engine::RectTransform* canvas);
// The title bar; a gear on its right when `onOption` is set.
void TopBar(engine::RectTransform* screen, const engine::Caption& title, std::function<void()> onOption);
// The tab bar at the bottom; unavailable tabs are greyed, locked and do not react. Returns the dot
// of the Daily tab (hidden; its screen's UpdateDaily shows it), null without a Daily tab.
engine::GameObject* TabBar(engine::RectTransform* screen, const std::vector<Tab>& tabs);
// A vertical grid of thumbnails between `top` and the tab bar; returns its scroll view.
engine::ScrollRect* Grid(engine::RectTransform* screen, float top);
// A son screen's title bar (the level map, the topic library): the title in the middle, a back
// arrow on the left that acts as `dialog`'s back key. Returns the title.
engine::Text* TitleWithBack(engine::RectTransform* screen, engine::Component* dialog);
// A son screen's grid runs down to the bottom edge: there is no tab bar under it.
engine::ScrollRect* FullGrid(engine::RectTransform* screen);

}  // namespace polypuzzle::listparts

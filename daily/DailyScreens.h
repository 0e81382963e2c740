#pragma once
// The daily screen (month title with its buttons, the carousel of day thumbnails, the progress bar
// with four crowns, the calendar and the tab bar) and the daily challenge summary screen, with the
// templates they make objects from: "Prefabs/UIDailyItem" (a calendar cell),
// "Prefabs/UIDailyImageItem" (a day thumbnail) and "Prefabs/MenuPage" (a carousel page).
#include <functional>
#include <string>

namespace engine {
class RectTransform;
}
class UIControl;
class UIDaily;
class UIDailyChallenge;

namespace polypuzzle {

struct DailyScreens {
    UIDaily* daily = nullptr;
    UIDailyChallenge* challenge = nullptr;
};

void RegisterDailyTemplates();
// Builds both screens under `canvas`, the daily screen with `control`'s context, and puts them in
// its screens; the tabs' dot asks the daily screen from then on. The
// catalogue must be open and the daily record reachable: the carousel is made at creation.
// `tabBar` draws the list screens' tab bar onto the daily screen (the Daily tab current).
DailyScreens BuildDailyScreens(engine::RectTransform* canvas, UIControl& control,
                               const std::function<void(engine::RectTransform* screen, UIDaily* daily)>& tabBar);

}  // namespace polypuzzle

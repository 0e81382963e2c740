#pragma once
// Opens a picture by name the way a player reaches it, for --autoplay and for the picture
// --import-photo made: once the library is up it
// goes to the screen that lists the picture (the library, the daily feed, the level map of its
// group, My Works for the player's own pictures) through that screen's own controls, brings the
// picture's thumbnail into being (scrolling, paging back through the months) and taps it, so the
// game opens exactly as from a tap: the same record, mode, locks and the daily day it marks.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"


namespace polypuzzle {

class PictureOpener : public engine::Component {
public:
    enum class Route { none, library, daily, levels, myWorks };

    // The screen that lists `picture`; none when no screen does (or no catalogue is open).
    static Route RouteOf(const std::string& picture);

    // Starts opening `picture` on a route other than none; `failed` is told why when the picture
    // cannot be reached (a level group still locked, no thumbnail after paging through the feed).
    static PictureOpener* Start(const std::string& picture, Route route,
                                std::function<void(const std::string& why)> failed);

    const std::string& picture() const { return picture_; }
    Route route() const { return route_; }

protected:
    void Update() override;

private:
    // One step of the walk; true once the thumbnail has been tapped.
    bool Step();
    bool TapLibrary();
    bool TapDaily();
    bool TapLevels();
    bool TapMyWorks();
    void Fail(const std::string& why);

    std::string picture_;
    Route route_ = Route::none;
    std::function<void(const std::string&)> failed_;
    bool tapped_ = false;  // the thumbnail has been tapped; the game is opening
    int frames_ = 0;      // since the library showed
    int waited_ = 0;      // frames in the current step
    int stage_ = 0;       // the step of the route reached
    int groupIndex_ = -1;  // the level group of a level picture
};

}  // namespace polypuzzle

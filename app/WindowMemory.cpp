/*
 * Carries the window's place from one run to the next as five integer preferences. The store has
 * to be open at both ends: RunApp restores after Prefs::Open and after the window is made, and
 * TearDown remembers before Prefs::Close and before the backend goes.
 */
#include "app/WindowMemory.h"

#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"

namespace polypuzzle {
namespace {

constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kFullscreen = "windowFullscreen";

}  // namespace

void RestoreWindowPlace(engine::Backend& window) {
    // The two size keys stand for the whole record; without them, as on a first run, the window
    // stays as it was opened.
    if (!engine::Prefs::isOpen() || !engine::Prefs::HasKey(kWidth) || !engine::Prefs::HasKey(kHeight)) return;
    engine::WindowPlace place;
    place.x = engine::Prefs::GetInt(kX);
    place.y = engine::Prefs::GetInt(kY);
    place.width = engine::Prefs::GetInt(kWidth);
    place.height = engine::Prefs::GetInt(kHeight);
    place.fullscreen = engine::Prefs::GetInt(kFullscreen) != 0;
    // A size no window can have is not a place to open at.
    if (place.width < 16 || place.height < 16) return;
    window.SetWindowPlace(place);
}

void RememberWindowPlace(const engine::Backend& window) {
    engine::WindowPlace place;
    if (!engine::Prefs::isOpen() || !window.GetWindowPlace(place)) return;
    engine::Prefs::SetInt(kX, place.x);
    engine::Prefs::SetInt(kY, place.y);
    engine::Prefs::SetInt(kWidth, place.width);
    engine::Prefs::SetInt(kHeight, place.height);
    engine::Prefs::SetInt(kFullscreen, place.fullscreen ? 1 : 0);
    engine::Prefs::Save();
}

}  // namespace polypuzzle

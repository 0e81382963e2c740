#pragma once
// The desktop window opens where the player left it: its size and place (and full screen) are kept
// in the preference store when the game ends, and given back to the next run's window. A run that
// asks for a size (--size) opens at that size instead.
namespace engine {
class Backend;
}

namespace polypuzzle {

// Puts `window` where the last run left its window; nothing when no place is stored.
void RestoreWindowPlace(engine::Backend& window);
// Stores the window's place for the next run; nothing for a backend without a window.
void RememberWindowPlace(const engine::Backend& window);

}  // namespace polypuzzle

#pragma once
// How long the player has spent on each picture, over every game of it: the seconds the game
// screen was in play, kept in the preference store under "playSeconds." + the picture's name.
#include <string>

namespace PlayTime {

int Seconds(const std::string& fileName);
void Add(const std::string& fileName, int seconds);
// "45 s", "12 min 5 s", "1 h 3 min".
std::string Describe(int seconds);

}  // namespace PlayTime

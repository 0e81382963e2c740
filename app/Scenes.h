#pragma once
// Which scenes the game has and what makes them up.
#include "app/CommandLine.h"

namespace polypuzzle {

// Registers the scenes and starts the first one (or the demo the command line asks for).
void StartGame(const CommandLine& cl);
// The process exit code once the frame loop has ended (an autoplay run that did not finish fails).
int ExitCode();
// Whether an autoplay run has written its screenshot (the finishing layout, or where it gave up).
bool AutoplayScreenshotTaken();

}  // namespace polypuzzle

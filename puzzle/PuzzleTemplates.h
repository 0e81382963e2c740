#pragma once
// The object templates of the puzzle: "Prefabs/UIPoly" (a piece) and "Prefabs/UIPolyButton" (a tray
// button). Registering twice is harmless.
void RegisterPuzzleTemplates();

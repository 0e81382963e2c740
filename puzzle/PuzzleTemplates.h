#pragma once
// The object templates of the puzzle: "Prefabs/UIPoly" (a piece), "Prefabs/UIPolyButton" (a tray
// button) and "Prefabs/EfToColor" (a colour effect of the widget pool). Registering twice is
// harmless.
void RegisterPuzzleTemplates();

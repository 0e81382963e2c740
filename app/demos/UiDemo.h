#pragma once
// `polypuzzle --demo ui`: a scene to try the interface toolkit with the mouse: a scroll view of
// buttons, a toggle, text and an animated image.
namespace polypuzzle::demos {

// Builds the demo into the current scene (a camera, a canvas and an event system included).
void BuildUiDemoScene();

}  // namespace polypuzzle::demos

#pragma once
// Marks an interface object whose drawing, its children's included, stays inside its own
// rectangle (a card of a scroll list, a button of the game's tray). Under a mask the canvas then
// skips the whole object, children and all, when that rectangle lies wholly outside the mask,
// instead of looking at every graphic inside it: a list of thousands costs what its visible part
// costs. Without a mask around it the mark changes nothing.
#include "engine/core/Component.h"

namespace engine {

class RectCulling : public Component {};

}  // namespace engine

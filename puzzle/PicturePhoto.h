#pragma once
// The photo of a finished picture: the board drawn off-screen into a square of its own, the
// picture centred with a narrow margin of the board's paper around it, and the game's watermark in
// its lower right corner. Nothing of the window is read, so the photo is the same whatever the
// window's shape, size or the zoom it was left at.
#include "engine/render/Image.h"

namespace engine {
class GameObject;
}  // namespace engine
class UIBoard;

namespace PicturePhoto {

// The photo's side in pixels at the least.
constexpr int MIN_SIDE = 1024;
// The margin around the picture, as a share of the picture's side.
constexpr float MARGIN = 0.04f;

// The photo's side on a screen `screenWidth` pixels wide: at least MIN_SIDE, and the screen's
// width where that is more.
int SideFor(int screenWidth);

// Draws `board` (as it stands: a finished picture's pieces in colour) into a `side` x `side`
// image, then the interface object `watermark` and everything under it. The game camera and the
// watermark are left as they were. Needs a GL context.
engine::Image Render(UIBoard& board, engine::GameObject* watermark, int side);

}  // namespace PicturePhoto

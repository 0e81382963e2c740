#pragma once
// The page's photos and image decoding: the player chooses a photo with the browser's own file
// chooser, and image files are decoded by the browser's decoders (createImageBitmap), which read
// damaged files safely, rather than by the game's.
namespace engine {

// Installs the page's photo picker and the browser's image decoder.
void InstallWebImages();

}  // namespace engine

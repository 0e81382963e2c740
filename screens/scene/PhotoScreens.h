#pragma once
// The way from a player's photo to a new picture: the "New from photo" card first in My Works, the
// edit switch there that lets own pictures be deleted (with a question first), and the photo flow
// over every screen (picker, difficulty card, progress bar, message).
namespace engine {
class RectTransform;
}
class UIControl;
class UIMyWorks;
class UIPhotoFlow;

namespace polypuzzle {

// The flow starts only while no game runs (`control`'s session).
UIPhotoFlow* BuildPhotoScreens(engine::RectTransform* canvas, UIMyWorks* works, UIControl& control);

}  // namespace polypuzzle

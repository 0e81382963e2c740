#pragma once
// The topic library of the main scene and the library's banners that lead to it or to a level
// map, with the banner's template ("Prefabs/UIBannerItem").
#include "screens/UILibrary.h"

namespace engine {
class RectTransform;
}
class UIControl;
class UITopicLibrary;

namespace polypuzzle {

void RegisterBannerTemplate();
// The library's banner maker: a UIBannerItem from its template for one banner row, opening the
// topic library or the level map of `screens`.
UILibrary::BannerFactory BannerMaker(const ScreenSet* screens);
// Builds the topic library under `canvas` with `control`'s context and puts it in its screens,
// closed.
UITopicLibrary* BuildTopicLibrary(engine::RectTransform* canvas, UIControl& control);

}  // namespace polypuzzle

#pragma once
// The look of the main scene's screens and pop-ups: one palette, the interface sprites of
// assets/UI (drawn by tools/ui/make_ui_sprites.py, mostly white so they take any tint), and small
// builders for rectangles, images, labels, buttons and the "_in" / "_out" clips the dialogs play.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class RawImage;
class RectTransform;
class SpriteImage;
class Text;
class Toggle;
class Transform;
struct Sprite;
enum class TextAnchor;
}  // namespace engine

namespace polypuzzle::style {

// Palette.
inline constexpr glm::vec4 kInk{0.23f, 0.25f, 0.30f, 1};       // text and icons
inline constexpr glm::vec4 kInkSoft{0.47f, 0.50f, 0.56f, 1};   // secondary text
inline constexpr glm::vec4 kPaper{1, 1, 1, 1};                 // panels and buttons
inline constexpr glm::vec4 kCoral{1.0f, 0.48f, 0.38f, 1};      // the main accent
inline constexpr glm::vec4 kTeal{0.23f, 0.70f, 0.65f, 1};      // second accent
inline constexpr glm::vec4 kSun{1.0f, 0.77f, 0.20f, 1};        // hints and stars
inline constexpr glm::vec4 kBackdrop{0.96f, 0.94f, 0.91f, 1};  // behind the lists
inline constexpr glm::vec4 kDim{0.10f, 0.11f, 0.14f, 0.55f};   // the mask behind pop-ups
inline constexpr glm::vec4 kOff{0.80f, 0.82f, 0.85f, 1};       // switches that are off

// A sprite of assets/UI by name ("icon_back"), loaded once; null when the file is missing.
std::shared_ptr<engine::Sprite> Sprite(const std::string& name);

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 pos, glm::vec2 size);
// Fills the parent.
engine::RectTransform* Fill(const std::string& name, engine::Transform* parent);

// The list screens are portrait layouts: they stand in a column of the reference width in the
// middle of the canvas, full height. On a wide window the column's sides show what the screens'
// backdrops spread there.
inline constexpr float kColumnWidth = 720;
engine::RectTransform* Column(const std::string& name, engine::Transform* parent);
// A child filling `parent` from behind (first sibling) and widened to the canvas's full width:
// the place for a screen's or a bar's background, which then reaches the window's edges.
engine::RectTransform* Backdrop(engine::Transform* parent);
engine::SpriteImage* Image(engine::RectTransform* r, const std::string& sprite, glm::vec4 color,
                           bool raycast = true);
engine::Text* Label(engine::Transform* parent, const engine::Caption& text, int size, glm::vec4 color,
                    engine::TextAnchor align);
// A label centred in the given rectangle of its parent.
engine::Text* LabelAt(engine::Transform* parent, const engine::Caption& text, int size, glm::vec4 color,
                      glm::vec2 anchor, glm::vec2 pos, glm::vec2 size2);
// A game button (UIButton) on `r` running `onClick`.
engine::Button* Clickable(engine::RectTransform* r, std::function<void()> onClick);
// A round white button with an icon.
engine::Button* RoundButton(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 pos, const std::string& icon, std::function<void()> onClick,
                            float size = 104);
// A wide pill button with a caption (and an optional icon on its left).
engine::Button* PillButton(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                           glm::vec2 pos, const engine::Caption& caption, glm::vec4 color,
                           std::function<void()> onClick, const std::string& icon = {},
                           glm::vec2 size = {380, 112});

// Pieces of a pop-up's card: its title (`y` down from the top), a wrapped body text centred at
// `pos`, the round close button in its top right corner, and a row of five star toggles (stars 1
// to 5, off, lit when on) `y` up from the bottom.
engine::Text* Title(engine::RectTransform* panel, const engine::Caption& text, float y);
engine::Text* Body(engine::RectTransform* panel, const engine::Caption& text, glm::vec2 pos, glm::vec2 size,
                   int fontSize = 30);
void CloseCross(engine::RectTransform* panel, std::function<void()> click);
std::vector<engine::Toggle*> StarRow(engine::RectTransform* panel, float y);

// Clips added to an Animation on `go` (made when missing); every clip is named `prefix` + "_in" /
// "_out". A slide moves the anchored position from `offset` away to where it stands (in) and back
// (out); a pop scales from 0.7 and fades in; a fade changes only the alpha.
engine::Animation* SlideClips(engine::GameObject* go, const std::string& prefix, glm::vec2 offset,
                              float in = 0.3f, float out = 0.25f);
engine::Animation* PopClips(engine::GameObject* go, const std::string& prefix, float in = 0.25f,
                            float out = 0.2f);
engine::Animation* FadeClips(engine::GameObject* go, const std::string& prefix, float in = 0.2f,
                             float out = 0.25f);

}  // namespace polypuzzle::style

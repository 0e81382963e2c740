#pragma once
// The names every game layer shares: the events on the game's bus (Messenger) and the sound files
// played by name. The classes that first gave these names (UIControl, UIDialog, ItemsManager) keep
// them as aliases.

namespace GameEvent {
// A dragged piece was dropped far from its place (argument: the UIPoly).
inline constexpr const char* GAME_MISS_POLY = "game_miss_poly";
// A dragged piece was dropped on its place (argument: the UIPoly).
inline constexpr const char* GAME_FINDED_POLY = "game_finded_poly";
// A piece takes its colour (argument: the UIPoly).
inline constexpr const char* GAME_PAINT_POLY = "game_paint_poly";
// A picture's stored progress changed (argument: its file name).
inline constexpr const char* GAME_POLY_UPDATE = "game_poly_update";
// The board has built every piece of the picture.
inline constexpr const char* GAME_POLY_READY = "game_poly_ready";
inline constexpr const char* GAME_HINT_SCALE_END = "game_hint_scale_end";
inline constexpr const char* GAME_FINISHED = "game_finished";
inline constexpr const char* GAME_FINISH_ANIM_END = "game_finish_anim_end";
inline constexpr const char* GAME_DAILY_CHOISE = "game_daily_choise";
// A picture made from the player's photo was listed or deleted.
inline constexpr const char* OWN_PICTURES_CHANGED = "own_pictures_changed";
// The hint stock changed (argument: the new count).
inline constexpr const char* HINT_CHANGED = "hint_changed";
// A dialog has shown (argument: its game object).
inline constexpr const char* UI_DIALOG_SHOW = "UIDialogShow";
}  // namespace GameEvent

namespace GameSound {
inline constexpr const char* SOUND_BUTTON = "Btn_tap.wav";
inline constexpr const char* SOUND_FINISHED = "Complete.wav";
inline constexpr const char* SOUND_FIRE = "Fireworks.wav";
inline constexpr const char* SOUND_MATCH = "Match.wav";
inline constexpr const char* BACKGROUND_MUSIC = "Background01.mp3";
}  // namespace GameSound

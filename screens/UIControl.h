#pragma once
// The screen controller: the one object of the main scene that knows every screen, holds the state of
// the game that crosses screens (the picture being played, how it was opened, the camera's home
// distance) and moves the game camera. Reached everywhere through `gUIControl`.
//
// So far it carries the game camera and the current picture; the screens and pop-ups join it as they
// are built.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "puzzle/DataLevelSave.h"
#include "puzzle/Define.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine
class UIBoard;
class UIGame;

class UIControl : public engine::Component {
public:
    static constexpr int32_t DEFAULT_HINT_COUNT = 20;
    static constexpr int32_t HINT_REWARD_NUM = 5;
    static constexpr const char* GAME_MISS_POLY = "game_miss_poly";
    static constexpr const char* GAME_FINDED_POLY = "game_finded_poly";
    static constexpr const char* GAME_PAINT_POLY = "game_paint_poly";
    static constexpr const char* GAME_POLY_UPDATE = "game_poly_update";
    static constexpr const char* GAME_POLY_READY = "game_poly_ready";
    static constexpr const char* GAME_HINT_SCALE_END = "game_hint_scale_end";
    static constexpr const char* GAME_FINISHED = "game_finished";
    static constexpr const char* GAME_FINISH_ANIM_END = "game_finish_anim_end";
    static constexpr const char* GAME_DAILY_CHOISE = "game_daily_choise";
    static constexpr const char* SOUND_BUTTON = "Btn_tap.wav";
    static constexpr const char* SOUND_FINISHED = "Complete.wav";
    static constexpr const char* SOUND_FIRE = "Fireworks.wav";
    static constexpr const char* SOUND_MATCH = "Match.wav";
    static constexpr const char* BACKGROUND_MUSIC = "Background01.mp3";

    // Scene references, set once by the scene builder.
    engine::Camera* gameCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    UIGame* uiGame = nullptr;
    UIBoard* uiBoard = nullptr;
    bool IS_DEBUG = false;

    // State of the current game.
    Define::GameType mGameType = Define::GameType::normal;
    Define::GameMode mGameMode = Define::GameMode::normal;
    DataLevelSavePtr mCurrentDataLevel;  // empty when no game runs
    std::map<std::string, int32_t> mLevelsTimeStamp;
    float originFocalDist = 0;     // game-camera z for zoom 1, taken at start
    bool beginRenderLine = false;  // the board's outlines are drawn while set

    // --- camera: the board is seen by a perspective camera looking along +z; zoom is distance ---
    // The z at which 1280 units fill the view height at `scale` (negative: the camera sits in
    // front of the board).
    float GetCameraDistanceByScale(float scale) const;
    void ZoomCamera(float scale);
    // Moves by the drag delta `posDiff` (world units at zoom 1), scaled so the picture follows the
    // finger at every zoom.
    void MoveCamera(const glm::vec3& posDiff);
    void ResetCamera();
    // 0 up to zoom 5, 1 up to 15, 2 above.
    int GetCurrentScale() const;
    // Zoom 1 and the home distance taken from it: the first step of the main scene's start.
    void InitCamera();

    // --- games ---
    // Opens a picture: its stored progress record, or a fresh one made from "Level/json/" + name
    // (queued for saving at once); either way its levelType becomes `levelType`.
    void SetCurrentLevel(const std::string& fileName, Define::LevelType levelType);
    // Sets the mode, activates board and game screen, and builds the board; `finished` runs when
    // the board is built.
    void PreStartGame(std::function<void()> finished, Define::GameMode mode);
    bool IsLevelFinished();
    bool IsNoNumberGameMode() const { return mGameMode == Define::GameMode::noNumber; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

extern UIControl* gUIControl;

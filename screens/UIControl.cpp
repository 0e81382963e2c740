#include "screens/UIControl.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Assets.h"
#include "engine/render/Camera.h"
#include "puzzle/AudioSourcePool.h"
#include "puzzle/DataLevel.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"

UIControl* gUIControl = nullptr;

void UIControl::Awake() {
    engine::Engine::SetTargetFrameRate(60);
    gUIControl = this;
    AudioSourcePool::Instance()->defaultPath = "Sound/";
}

void UIControl::Start() { InitCamera(); }

void UIControl::OnDestroy() {
    if (gUIControl == this) gUIControl = nullptr;
}

float UIControl::GetCameraDistanceByScale(float scale) const {
    const float fov = gameCamera ? gameCamera->fieldOfView() : 60.0f;
    return -1280.0f / scale * 0.5f / std::tan(fov * 3.14159265358979f / 180.0f * 0.5f);
}

void UIControl::ZoomCamera(float scale) {
    if (!gameCamera) return;
    engine::Transform* t = gameCamera->transform();
    glm::vec3 p = t->position();
    p.z = GetCameraDistanceByScale(scale);
    t->SetPosition(p);
}

void UIControl::MoveCamera(const glm::vec3& posDiff) {
    if (!gameCamera || originFocalDist == 0) return;
    engine::Transform* t = gameCamera->transform();
    const glm::vec3 p = t->position();
    t->SetPosition(p - posDiff * (p.z / originFocalDist));
}

void UIControl::ResetCamera() {
    if (!gameCamera) return;
    gameCamera->transform()->SetPosition({0, 0, originFocalDist});
    ZoomCamera(1);
}

int UIControl::GetCurrentScale() const {
    const float s = uiBoard ? uiBoard->cameraViewScale : 1.0f;
    if (s <= 5) return 0;
    if (s <= 15) return 1;
    return 2;
}

void UIControl::InitCamera() {
    if (!gameCamera) return;
    ZoomCamera(1);
    originFocalDist = gameCamera->transform()->position().z;
}

void UIControl::SetCurrentLevel(const std::string& fileName, Define::LevelType levelType) {
    DataLevel* store = DataLevel::Instance();
    DataLevelSavePtr record = store->LoadLevel(fileName);
    if (!record) {
        // A picture with neither record nor resource is a catalogue fault; the asset layer names it.
        PolyData picture = PolyData::FromJson(engine::Assets::ReadText("Level/json/" + fileName));
        record = store->CreateDataLevel(fileName, levelType, picture, true);
    }
    record->levelType = levelType;
    mCurrentDataLevel = record;
}

void UIControl::PreStartGame(std::function<void()> finished, Define::GameMode mode) {
    mGameMode = mode;
    if (uiBoard) uiBoard->gameObject()->SetActive(true);
    if (uiGame) uiGame->gameObject()->SetActive(true);
    if (uiBoard) uiBoard->StartGame(std::move(finished));
}

bool UIControl::IsLevelFinished() {
    if (!mCurrentDataLevel) return false;
    return DataLevel::Instance()->isFinishedLevel(mCurrentDataLevel->fileName);
}

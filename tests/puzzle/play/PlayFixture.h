#pragma once
// A play scene for each test: the game camera, board, tray and event system of the real play scene
// builder (no screen controller), a temporary data folder and preference store, and an asset overlay where a test
// writes its own pictures. Pointer input is fed at the start of a frame, the way a backend does.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "common/GameEvents.h"
#include "common/Messenger.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/DataLevel.h"
#include "puzzle/GLLineRenderer.h"
#include "puzzle/PlayScene.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "puzzle/UIPoly.h"
#include "puzzle/UIPolyButton.h"
#include "support/FedInput.h"
#include "support/GridPicture.h"
#include "support/SceneTest.h"

namespace playtest {

using testsupport::GridPicture;

class PlayTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Paths::SetPersistentDataPath(data.str());
        engine::Prefs::Open(data.str());
        engine::Paths::AddAssetOverlay(assets.str());
        std::filesystem::create_directories(assets.path() / "Level" / "json");
        input_.Install();
    }
    void TearDown() override {
        input_.Remove();
        SceneTest::TearDown();
    }

    void WritePicture(const std::string& name, const std::string& json) {
        std::ofstream(assets.path() / "Level" / "json" / (name + ".json")) << json;
    }
    void Build() {
        if (!parts.board) parts = BuildPlaySceneParts();
    }
    // Starts `name` on the board the way a game starts it: its record, board and game screen
    // active, the board started in `mode`.
    void Start(const std::string& name, Define::GameMode mode = Define::GameMode::normal) {
        Build();
        board()->gameObject()->SetActive(true);
        game()->gameObject()->SetActive(true);
        board()->StartGame(DataLevel::Instance()->OpenLevel(name, Define::LevelType::normal), mode, nullptr);
    }
    // Builds the scene and opens `name`; returns once "game_poly_ready" has been broadcast.
    void Open(const std::string& name, Define::GameMode mode = Define::GameMode::normal) {
        bool ready = false;
        Callback<> onReady([&ready] { ready = true; });
        Messenger::AddListener(GameEvent::GAME_POLY_READY, onReady);
        Start(name, mode);
        for (int i = 0; i < 200 && !ready; ++i) Frames(1);
        Messenger::RemoveListener(GameEvent::GAME_POLY_READY, onReady);
        ASSERT_TRUE(ready) << "the board never became ready";
        board()->glLineRenderer->isDraw = true;
    }
    // The record the board plays.
    const DataLevelSavePtr& record() const { return board()->polySaver; }
    UIBoard* board() const { return parts.board; }
    UIGame* game() const { return parts.game; }
    UIPolyButton* Button(int index) const {
        for (UIPolyButton* b : game()->polyButtons)
            if (b->mPoly && b->mPoly->index == index) return b;
        return nullptr;
    }
    // Centre of a tray button on the screen.
    static glm::vec2 ButtonCentre(UIPolyButton* b) {
        glm::vec3 c[4];
        static_cast<engine::RectTransform*>(b->transform())->GetWorldCorners(c);
        return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    }

    // Input for the next frame, then that frame.
    void Feed(std::function<void()> f) {
        input_.Push(std::move(f));
        Frames(1);
    }
    void MouseDown(glm::vec2 p) {
        Feed([p] {
            engine::Input::SetMousePosition(p);
            engine::Input::PressMouse(0);
        });
    }
    void MouseMove(glm::vec2 p) { Feed([p] { engine::Input::SetMousePosition(p); }); }
    void MouseUp() { Feed([] { engine::Input::ReleaseMouse(0); }); }
    void MouseDrag(glm::vec2 a, glm::vec2 b, int steps) {
        for (int i = 1; i <= steps; ++i) MouseMove(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60))); }

    // Counts broadcasts of a UIPoly event while the test runs.
    struct PolyEvents {
        std::string name;
        std::vector<int> indices;
        Callback<UIPoly*> cb;
        explicit PolyEvents(std::string n) : name(std::move(n)), cb([this](UIPoly* p) { indices.push_back(p->index); }) {
            Messenger::AddListener(name, cb);
        }
        ~PolyEvents() { Messenger::RemoveListener(name, cb); }
    };

    // Counts broadcasts of an event without arguments.
    struct Count {
        std::string name;
        int n = 0;
        Callback<> cb;
        explicit Count(std::string e) : name(std::move(e)), cb([this] { ++n; }) { Messenger::AddListener(name, cb); }
        ~Count() { Messenger::RemoveListener(name, cb); }
    };

    testsupport::TempDir data, assets;
    PlaySceneParts parts;

private:
    testsupport::FedInput input_;
};

}  // namespace playtest

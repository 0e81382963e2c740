#pragma once
// The main scene without the catalogue screens: controller, camera, board, the whole game screen,
// the plain picture list, the loading screen and every pop-up template, on a temporary data folder
// and preference store, with test pictures in an asset overlay. Pointer input reaches the frame
// loop at the start of a frame, the way a backend delivers it; `UseGL` draws for real.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "common/Messenger.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/Gallery.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "puzzle/UIPoly.h"
#include "puzzle/UIPolyButton.h"
#include "screens/MainScenePictureList.h"
#include "screens/UIControl.h"
#include "screens/UILoading.h"
#include "screens/scene/Autoplay.h"
#include "screens/scene/LibraryScreens.h"
#include "screens/scene/MainSceneParts.h"
#include "screens/scene/MainSceneStyle.h"
#include "support/FedInput.h"
#include "support/GridPicture.h"
#include "support/RecordingAnalytics.h"
#include "support/SceneControl.h"
#include "support/SceneTest.h"
#include "support/ScriptedGallery.h"

namespace gametest {

using testsupport::GridPicture;

class GameTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Paths::SetPersistentDataPath(data.str());
        engine::Prefs::Open(data.str());
        engine::Paths::AddAssetOverlay(assets.str());
        std::filesystem::create_directories(assets.path() / "Level" / "json");
        auto analytics = std::make_unique<engine::RecordingAnalytics>();
        events = analytics.get();
        engine::Analytics::SetCurrent(std::move(analytics));
        auto g = std::make_unique<engine::ScriptedGallery>();
        gallery = g.get();
        engine::Gallery::SetCurrent(std::move(g));
        input_.Install();
    }
    void TearDown() override {
        polypuzzle::Autoplay::Stop();
        input_.Remove();
        SceneTest::TearDown();
    }

    void WritePicture(const std::string& name, const std::string& json) {
        std::ofstream(assets.path() / "Level" / "json" / (name + ".json")) << json;
    }

    // The scene as BuildMainScene makes it, with the plain list as the first screen; then the
    // controller's first frame (the start sequence).
    void Build() {
        static_cast<polypuzzle::GameSceneParts&>(parts) = polypuzzle::BuildGameSceneParts();
        polypuzzle::RegisterMainSceneTemplates();
        polypuzzle::RegisterLibraryTemplates();
        parts.canvasRect = static_cast<engine::RectTransform*>(parts.canvas->transform());
        polypuzzle::CompleteGameScreen(parts.game);
        parts.screens = polypuzzle::style::Fill("Screens", parts.canvasRect);
        polypuzzle::BuildPictureList(parts);
        parts.loading = polypuzzle::BuildLoadingScreen(parts.canvasRect);
        testsupport::Control()->uiLoading = parts.loading;
        parts.game->gameObject()->SetActive(false);
        Frames(2);
    }
    // Opens a picture from the list and waits until the game screen has shown.
    void Open(const std::string& name) {
        parts.pictures->OpenPicture(name);
        ASSERT_TRUE(RunUntil([&] { return game()->IsShow() && !parts.pictures->IsShow(); }, 600))
            << "the game screen never showed";
        Frames(2);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60))); }

    UIGame* game() const { return parts.game; }
    UIBoard* board() const { return parts.board; }

    // Input for the next frame, then that frame.
    void Feed(std::function<void()> f) {
        input_.Push(std::move(f));
        Frames(1);
    }
    void Click(glm::vec2 p) {
        Feed([p] {
            engine::Input::SetMousePosition(p);
            engine::Input::PressMouse(0);
        });
        Feed([] { engine::Input::ReleaseMouse(0); });
    }
    void PressBack() {
        Feed([] { engine::Input::PressKey(engine::KeyCode::Back); });
        Feed([] { engine::Input::ReleaseKey(engine::KeyCode::Back); });
    }
    static glm::vec2 CenterOf(engine::GameObject* go) {
        glm::vec3 c[4];
        static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    // Analytics events with that id, by value.
    std::vector<std::string> Events(const std::string& id) const {
        std::vector<std::string> out;
        for (const auto& e : events->events)
            if (e.id == id) out.push_back(e.value.value_or(""));
        return out;
    }

    testsupport::TempDir data, assets;
    polypuzzle::MainSceneParts parts;
    engine::RecordingAnalytics* events = nullptr;
    engine::ScriptedGallery* gallery = nullptr;

private:
    testsupport::FedInput input_;
};

}  // namespace gametest

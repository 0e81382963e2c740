#pragma once
// Headless fixture for screens and pop-ups: a 720 x 1280 screen on the virtual clock, a root
// canvas, an event system, pointer and key input fed through a scripted backend (so it arrives
// the way the platform delivers it), and an empty preference store in a temporary folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Templates.h"
#include "engine/io/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneTest.h"
#include "support/ScriptedBackend.h"

namespace testsupport {

class ScreenTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto b = std::make_unique<ScriptedBackend>();
        backend_ = b.get();
        engine::Engine::SetBackend(std::move(b));
        engine::Screen::SetSize(720, 1280);
        engine::Prefs::Open(dir.str());
        canvasGo = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        root = static_cast<engine::RectTransform*>(canvasGo->transform());
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        SceneTest::TearDown();
        engine::Templates::Clear();
    }

    // Input for the next frame, then that frame.
    void Feed(std::function<void()> f) {
        backend_->pending.push_back(std::move(f));
        Frames(1);
    }
    void PressBack() {
        Feed([] { engine::Input::PressKey(engine::KeyCode::Back); });
        Feed([] { engine::Input::ReleaseKey(engine::KeyCode::Back); });
    }
    void Click(glm::vec2 p) {
        Feed([=] {
            engine::Input::SetMousePosition(p);
            engine::Input::PressMouse(0);
        });
        Feed([] { engine::Input::ReleaseMouse(0); });
    }
    // Runs frames until `done` holds or `maxFrames` have run; true when it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The screen point at the centre of an interface object.
    static glm::vec2 CenterOf(engine::GameObject* go) {
        glm::vec3 c[4];
        static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }

    testsupport::TempDir dir;
    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* root = nullptr;

private:
    ScriptedBackend* backend_ = nullptr;
};

}  // namespace testsupport

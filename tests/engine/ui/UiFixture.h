#pragma once
// A fixture for interface tests: a 720 x 1280 screen (world space of the canvas = screen pixels),
// a root canvas, an event system, and pointer input fed through a scripted backend so that it
// arrives the way the platform delivers it (after the frame has cleared last frame's flags).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/ScriptedBackend.h"
#include "support/TestApp.h"

namespace uitest {

using ScriptedBackend = testsupport::ScriptedBackend;

class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto b = std::make_unique<ScriptedBackend>();
        backend_ = b.get();
        engine::Engine::SetBackend(std::move(b));
        engine::Screen::SetSize(720, 1280);
        canvasGo = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        root = static_cast<engine::RectTransform*>(canvasGo->transform());
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Engine::SetBackend(nullptr);
        engine::Screen::SetSize(720, 1280);
        engine::Input::SetTouchSupported(false);
    }

    // A rectangle anchored at its parent's centre (anchors and pivot 0.5).
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, glm::vec2 pos, glm::vec2 size) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    // Input for the next frame, then that frame.
    void Feed(std::function<void()> f) {
        backend_->pending.push_back(std::move(f));
        Frames(1);
    }
    void TouchDown(int id, glm::vec2 p) { Feed([=] { engine::Input::TouchBegan(id, p); }); }
    void TouchMove(int id, glm::vec2 p) { Feed([=] { engine::Input::TouchMoved(id, p); }); }
    void TouchUp(int id, glm::vec2 p) { Feed([=] { engine::Input::TouchEnded(id, p); }); }
    // A drag from `a` to `b` in `steps` frames.
    void TouchDrag(int id, glm::vec2 a, glm::vec2 b, int steps) {
        for (int i = 1; i <= steps; ++i) TouchMove(id, a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
    }

    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* root = nullptr;
    engine::EventSystem* events = nullptr;

private:
    ScriptedBackend* backend_ = nullptr;
};

}  // namespace uitest

#pragma once
// Base of the fixtures that build scenes. After the world is gone it takes down, in one order,
// whatever such a test may have put in place: the renderer and the backend, the gallery and
// analytics services, the preference store, the paths, the platform kind and touch support. A
// fixture adds only what is its own.
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/Gallery.h"
#include "engine/render/Renderer.h"
#include "support/TestApp.h"

namespace testsupport {

class SceneTest : public EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        if (gl_) {
            engine::Renderer::Uninstall();
            gl_ = false;
        }
        engine::Engine::SetBackend(nullptr);
        engine::Gallery::SetCurrent(nullptr);
        engine::Analytics::SetCurrent(nullptr);
        engine::Prefs::ResetForTests();
        engine::Paths::ResetForTests();
        engine::Application::SetPlatform(engine::PlatformKind::Other);
        engine::Input::SetTouchSupported(false);
    }

    // Real GL (EGL surfaceless) at this size, drawing every frame.
    void UseGL(int w = 720, int h = 1280) {
        engine::Engine::SetBackend(engine::CreateHeadlessBackend(w, h));
        engine::Renderer::Install();
        gl_ = true;
    }
    // The phone's branches: touch input, mobile platform kind.
    void UseTouch() {
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        engine::Input::SetTouchSupported(true);
    }

private:
    bool gl_ = false;
};

}  // namespace testsupport

/*
 * Tests draw real frames and judge single pixels of the image read back. SetUp lets the base
 * fixture prepare the engine first, then installs the backend and builds the camera in it. A test
 * adds its objects, calls Draw for a finished image and hands pixels to EXPECT_PIXEL, which
 * compares them through Near.
 */
#pragma once
// Off-screen drawing for pixel checks: a headless GL backend of a small screen and an
// orthographic camera that maps one world unit to one pixel, origin at the bottom-left corner.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Backends.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "support/TestApp.h"

class RenderTest : public testsupport::EngineTest {
protected:
    static constexpr int W = 200, H = 160;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Engine::SetBackend(engine::CreateHeadlessBackend(W, H));
        auto* go = engine::GameObject::Create("Camera");
        cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        // The size is half the visible height: 80 units up and down from y = 80 cover rows 0 to
        // 160.
        cam->SetOrthographicSize(H / 2.0f);
        cam->SetBackgroundColor({1, 1, 1, 1});
        go->transform()->SetPosition({W / 2.0f, H / 2.0f, -10});
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Engine::SetBackend(nullptr);
    }

    engine::Image Draw() {
        engine::Renderer::RenderFrame();
        return engine::Screen::ReadPixels();
    }

    // Alpha counts like the colours. With a tolerance of 3, 127 passes for 128.
    static bool Near(glm::u8vec4 a, glm::u8vec4 b, int tol = 3) {
        for (int i = 0; i < 4; ++i)
            if (std::abs(int(a[i]) - int(b[i])) > tol) return false;
        return true;
    }

    engine::Camera* cam = nullptr;
};

inline const glm::u8vec4 kWhite(255, 255, 255, 255), kRed(255, 0, 0, 255), kBlack(0, 0, 0, 255);

// The message is built only on failure, and evaluates img again: a Draw() passed here then renders
// anew.
#define EXPECT_PIXEL(img, x, y, colour) \
    EXPECT_TRUE(RenderTest::Near((img).GetPixel(x, y), colour)) \
        << "pixel (" << (x) << "," << (y) << ") is " << glm::ivec4((img).GetPixel(x, y)).r << "," \
        << glm::ivec4((img).GetPixel(x, y)).g << "," << glm::ivec4((img).GetPixel(x, y)).b << ","  \
        << glm::ivec4((img).GetPixel(x, y)).a

// The headless backend: its virtual clock, and contexts replaced one by another (each test,
// tool and benchmark makes its own backend in one process).
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"

namespace {

using namespace engine;

TEST(HeadlessBackend, ClockAdvancesOneFramePerPoll) {
    Engine::ResetForTests();
    auto backend = CreateHeadlessBackend(32, 32);
    EXPECT_TRUE(backend->IsVirtualClock());
    EXPECT_EQ(backend->Width(), 32);
    Engine::SetTargetFrameRate(30);
    const double t0 = backend->Now();
    backend->PollEvents();
    backend->PollEvents();
    EXPECT_NEAR(backend->Now() - t0, 2.0 / 30.0, 1e-9);
    EXPECT_EQ(Screen::width(), 32);
    Engine::ResetForTests();
}

TEST_F(RenderTest, ANewBackendTakesOverFromTheOldOne) {
    auto* go = GameObject::Create("Fill");
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->SetMesh(Mesh::FromPolygon(std::vector<glm::vec2>{{0, 0}, {W, 0}, {W, H}, {0, H}}));
    mr->SetMaterial(Material::Create(ShaderKind::Color, {1, 0, 0, 1}));
    EXPECT_PIXEL(Draw(), 10, 10, kRed);
    // The new context is made before the old one is destroyed; the old one's teardown must not
    // take the new one's state (or current-ness) with it. Cached programs and buffers are remade.
    Engine::SetBackend(CreateHeadlessBackend(W, H));
    EXPECT_PIXEL(Draw(), 10, 10, kRed);
}

TEST_F(RenderTest, ParticleBurstFlashesAndFadesAway) {
    auto* go = GameObject::Create("Effect");
    go->transform()->SetPosition({100, 80, 0});
    auto* burst = go->AddComponent<ParticleBurst>();
    burst->SetCount(8);
    burst->SetStartColor({1, 0, 0, 1});
    burst->SetStartSize(30);
    burst->SetSpeed(0);
    burst->Play();
    EXPECT_EQ(burst->liveParticles(), 8);
    glm::u8vec4 c = Draw().GetPixel(100, 80);
    EXPECT_GT(c.r, 240);
    EXPECT_LT(c.g, 20) << "opaque centre at the start";
    // One particle for the fade: eight half-faded ones on one spot would still add up to red.
    burst->SetCount(1);
    burst->Play();
    burst->Simulate(burst->lifetime() * 0.5f);
    c = Draw().GetPixel(100, 80);
    EXPECT_GT(c.g, 60) << "half faded";
    EXPECT_LT(c.g, 200);
    burst->Simulate(burst->lifetime());
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_PIXEL(Draw(), 100, 80, kWhite);
}

}  // namespace

// The tip bubbles of the game screen point their arrow at the switch they talk about.
#include "app/AppFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "support/SceneControl.h"

namespace {

class TipBubbleTest : public e2etest::AppTest {
protected:
    static engine::RectTransform* Named(const std::string& name) {
        for (auto* r : engine::World::Get().FindObjectsOfType<engine::RectTransform>())
            if (r->gameObject()->name() == name && r->gameObject()->GetComponentInParent<UIGame>()) return r;
        return nullptr;
    }
    // Where the bubble's arrow ends, in screen pixels: the picture's arrow is 162 px right of and
    // 61 px above its centre, mirrored by the way the bubble is drawn.
    static glm::vec2 ArrowTip(engine::GameObject* bubble) {
        auto* r = static_cast<engine::RectTransform*>(bubble->transform());
        glm::vec3 c[4];
        r->GetWorldCorners(c);
        const glm::vec2 centre = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
        const float scale = (c[2].x - c[0].x) / 460.0f;
        const auto uv = bubble->GetComponent<engine::RawImage>()->uvRect();
        return centre + glm::vec2(uv.width < 0 ? -162 : 162, uv.height < 0 ? -61 : 61) * scale;
    }
    static float DistanceToRect(glm::vec2 p, engine::RectTransform* r) {
        glm::vec3 c[4];
        r->GetWorldCorners(c);
        const glm::vec2 q = glm::clamp(p, glm::vec2(c[0]), glm::vec2(c[2]));
        return glm::distance(p, q);
    }
};

TEST_F(TipBubbleTest, NumberAndMusicTipsPointAtTheirSwitches) {
    polypuzzle::CommandLine cl;
    cl.autoplay = "astronaut";  // opens the picture at once
    polypuzzle::StartGame(cl);
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 1200));
    polypuzzle::Autoplay::Stop();
    Frames(120);
    auto* game = dynamic_cast<UIGame*>(testsupport::Control()->uiGame);
    ASSERT_NE(game, nullptr);
    // Switched on (from whichever state the picture opened in): the tip shows.
    game->ToggleNumber();
    if (!game->isNumberOn) game->ToggleNumber();
    game->ToggleSound();
    if (!game->isMusicOn) game->ToggleSound();
    Frames(20);
    ASSERT_TRUE(game->mNumberTips->activeInHierarchy());
    ASSERT_TRUE(game->mMusicTips->activeInHierarchy());
    const float pixel = engine::Canvas::ScreenSize().x / 720.0f;
    EXPECT_LT(DistanceToRect(ArrowTip(game->mNumberTips), Named("NumberSwitch")), 16 * pixel);
    EXPECT_LT(DistanceToRect(ArrowTip(game->mMusicTips), Named("MusicSwitch")), 16 * pixel);
}

}  // namespace

// The animation player: state order, play from the start, state time on the virtual clock, the end
// of a clip, looping and events.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

// Three clips are attached to a panel with one child: half a second in, 0.3 seconds out and a
// one-second loop. The tests step frames of 1/60 s and read the pose from the objects.
class AnimationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("panel");
        child = GameObject::Create("badge", go->transform());
        anim = go->AddComponent<Animation>();
        // Switched off before any clip is added, so nothing plays until a test asks for it.
        anim->playAutomatically = false;
        auto in = AnimationClip::Create("panel_in");
        in->AddCurve("", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, -100, 0.5f, 0));
        // A curve finds its object by path: the empty path is the panel itself and "badge" is the
        // child of that name. Renaming the child would cut this curve off.
        in->AddCurve("badge", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 0, 0.5f, 1));
        auto out = AnimationClip::Create("panel_out");
        out->AddCurve("", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 0.3f, -100));
        // The child goes inactive at 0.2 s while the clip itself runs on to 0.3 s with the
        // position curve.
        out->AddCurve("badge", AnimatedProperty::Active, AnimationCurve({{0, 1}, {0.2f, 0}}));
        auto idle = AnimationClip::Create("idle", 1.0f, WrapMode::Loop);
        idle->AddCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 10));
        // The order of these calls is the order of the states, and the first one becomes the
        // default clip.
        anim->AddClip(in);
        anim->AddClip(out);
        anim->AddClip(idle);
    }
    GameObject* go = nullptr;
    GameObject* child = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, StatesKeepTheirOrderAndPlayStartsFromZeroAtSpeedOne) {
    auto states = anim->states();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]->name(), "panel_in");
    EXPECT_EQ(states[1]->name(), "panel_out");
    EXPECT_EQ(states[2]->name(), "idle");
    EXPECT_FLOAT_EQ(states[0]->length(), 0.5f);
    EXPECT_EQ(anim->clip()->name(), "panel_in") << "the first clip is the default";

    // Time and speed are disturbed first, so the checks after Play show that it resets both.
    states[0]->SetTime(0.4f);
    states[0]->SetSpeed(-2);
    ASSERT_TRUE(anim->Play("panel_in"));
    EXPECT_FLOAT_EQ(states[0]->time(), 0.0f);
    EXPECT_FLOAT_EQ(states[0]->speed(), 1.0f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, -100.0f) << "the first pose is applied at once";
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(anim->IsPlaying("panel_in")) << "an unknown name leaves the playing state alone";
}

TEST_F(AnimationTest, StateTimeAdvancesWithFrameTimeAndTheClipStopsAtItsEnd) {
    anim->Play("panel_in");
    AnimationState* s = anim->GetState("panel_in");
    Frames(15);  // a quarter second at 60 frames per second
    EXPECT_NEAR(s->time(), 0.25f, 1e-4);
    // Half of the 0.5 s has passed, so y is half way from -100 to 0.
    EXPECT_NEAR(go->transform()->localPosition().y, -50.0f, 1e-2);
    EXPECT_NEAR(child->transform()->localScale().x, 0.5f, 1e-3);
    EXPECT_TRUE(anim->isPlaying());
    Frames(15);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0.0f) << "the end pose stays";
    EXPECT_FLOAT_EQ(child->transform()->localScale().x, 1.0f);
    // Time returns to 0 once the clip has ended although the pose stays at the end, so time()
    // cannot tell a finished state from one not yet played.
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AnimationTest, PlayingAnotherClipStopsTheFirstAndActiveCurvesSwitchObjects) {
    anim->Play("panel_in");
    Frames(6);
    anim->Play("panel_out");
    EXPECT_FALSE(anim->IsPlaying("panel_in"));
    EXPECT_TRUE(child->activeSelf());
    // Thirteen frames are about 0.217 s: past the switch at 0.2 but before the end at 0.3, so Stop
    // below acts on a clip that is still playing.
    Frames(13);  // past 0.2 s
    EXPECT_FALSE(child->activeSelf());
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    float y = go->transform()->localPosition().y;
    Frames(5);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, y) << "a stopped animation leaves the object alone";
}

TEST_F(AnimationTest, LoopingClipWrapsAndEventsFireOncePerPass) {
    int fired = 0;
    auto blink = AnimationClip::Create("blink", 0.5f, WrapMode::Loop);
    blink->AddCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 0.5f, 5));
    blink->AddEvent(0.25f, [&] { ++fired; });
    anim->AddClip(blink);
    anim->Play("blink");
    Frames(36);  // 0.6 s: one wrap
    EXPECT_TRUE(anim->IsPlaying("blink"));
    // 0.6 s less one pass of 0.5 leaves 0.1 s, where the curve from 0 to 5 stands at 1.
    EXPECT_NEAR(anim->GetState("blink")->time(), 0.1f, 1e-3);
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-2);
    EXPECT_EQ(fired, 1);
    Frames(30);
    // After 66 frames, 1.1 s, the event has come due at 0.25 and 0.75; the third would be at 1.25.
    EXPECT_EQ(fired, 2);
}

TEST_F(AnimationTest, AlphaDrivesACanvasGroup) {
    auto* group = child->AddComponent<CanvasGroup>();
    auto fade = AnimationClip::Create("fade");
    fade->AddCurve("badge", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.2f, 0));
    anim->AddClip(fade);
    anim->Play("fade");
    Frames(6);
    // Six frames are 0.1 s, half of the fade. The ten that follow run past its end, and the alpha
    // stays at 0.
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3);
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace

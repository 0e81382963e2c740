// Tweens on the virtual clock and routines cancelled by tag.
#include <gtest/gtest.h>

#include "engine/anim/TagScheduler.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

class TweenTest : public testsupport::EngineTest {
protected:
    RectTransform* MakeRect(const std::string& name) {
        // The object is created with a RectTransform as its transform, which is what makes this
        // cast valid.
        return static_cast<RectTransform*>(GameObject::Create<RectTransform>(name)->transform());
    }
};

TEST_F(TweenTest, AnchorPositionReachesItsTargetAfterTheDuration) {
    auto* rt = MakeRect("bar");
    rt->SetAnchoredPosition({0, 100});
    bool done = false;
    Tween::AnchorPos(rt, {0, -50}, 0.5f, Ease::Linear).OnComplete([&] { done = true; });
    Frames(15);
    // Half the duration covers half of the 150 units down from 100, which gives 25.
    EXPECT_NEAR(rt->anchoredPosition().y, 25.0f, 0.5f);
    EXPECT_FALSE(done);
    Frames(15);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -50.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    auto* a = MakeRect("a");
    auto* b = MakeRect("b");
    auto ta = Tween::SizeDelta(a, {300, 300}, 1.0f, Ease::Linear);
    auto tb = Tween::MoveLocal(b, {10, 0, 0}, 1.0f);
    Frames(30);
    glm::vec2 half = a->sizeDelta();
    // A plain Kill leaves the size where it is, near 200, while Kill(true) below puts its target
    // at the end value at once.
    ta.Kill();
    EXPECT_FALSE(ta.IsActive());
    tb.Kill(true);
    EXPECT_EQ(b->localPosition(), glm::vec3(10, 0, 0));
    // Left alive, the first tween would have reached 300 in these frames.
    Frames(30);
    EXPECT_EQ(a->sizeDelta(), half);
    EXPECT_NEAR(half.x, 200.0f, 2.0f) << "from 100 (the default size) half way to 300";
}

TEST_F(TweenTest, TweenEndsWithItsTargetAndCanBeAwaited) {
    auto* rt = MakeRect("gone");
    auto t = Tween::Scale(rt, {2, 2, 2}, 1.0f);
    // The target goes away under a running tween. The tween must end by itself, and its handle
    // must still answer.
    DestroyImmediate(rt->gameObject());
    Frames(2);
    EXPECT_FALSE(t.IsActive());

    auto* moved = MakeRect("moved");
    std::vector<std::string> steps;
    struct Runner : Component {};
    auto* runner = GameObject::Create("runner")->AddComponent<Runner>();
    // The lambda captures nothing and takes pointers as parameters, because parameters are copied
    // into the coroutine while captures would die with the temporary lambda at the end of this
    // statement.
    runner->StartRoutine([](RectTransform* m, std::vector<std::string>* log) -> Routine {
        co_await Tween::AnchorPos(m, {40, 0}, 0.2f).WaitForCompletion();
        log->push_back("moved");
    }(moved, &steps));
    // Ten frames are 0.167 s, short of the 0.2 s tween; five more pass it.
    Frames(10);
    EXPECT_TRUE(steps.empty());
    Frames(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"moved"}));
    EXPECT_FLOAT_EQ(moved->anchoredPosition().x, 40.0f);
}

// This routine has no end of its own, so it runs until it is killed or its owner goes. The counter
// must live as long as that.
Routine Ticker(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame{};
    }
}

TEST_F(TweenTest, KillingATagStopsEveryRoutineOfItAndNoOther) {
    int a1 = 0, a2 = 0, b = 0;
    TagScheduler::Run(Ticker(&a1), "banner");
    TagScheduler::Run(Ticker(&a2), "banner");
    TagScheduler::Run(Ticker(&b), "pages");
    EXPECT_EQ(a1, 1) << "a routine runs at once until its first wait";
    Frames(3);
    EXPECT_EQ(TagScheduler::RunningCount("banner"), 2);
    EXPECT_EQ(TagScheduler::Kill("banner"), 2);
    int frozen1 = a1, frozen2 = a2, before = b;
    Frames(3);
    EXPECT_EQ(a1, frozen1);
    EXPECT_EQ(a2, frozen2);
    // The other tag keeps counting once a frame, which shows that the frames did run while the
    // killed two stood still.
    EXPECT_EQ(b, before + 3);
    EXPECT_FALSE(TagScheduler::IsRunning("banner"));
    EXPECT_EQ(TagScheduler::Kill("banner"), 0);

    // A routine with an owner also ends with its owner.
    struct Owner : Component {};
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int c = 0;
    TagScheduler::Run(Ticker(&c), "owned", owner);
    // Destroy takes effect at the end of a frame, so frames must pass before the routine is gone.
    Destroy(owner->gameObject());
    Frames(2);
    EXPECT_FALSE(TagScheduler::IsRunning("owned"));
}

}  // namespace

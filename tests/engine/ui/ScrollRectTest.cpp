// The scroll view: normalized positions, inertia and elastic edges on the virtual clock, and drags
// that arrive from the event system or are forwarded by another component.
#include <gtest/gtest.h>

#include <cmath>

#include "Recorder.h"
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"

using namespace engine;

namespace {

// An entry of a list that decides for itself what a drag means and hands it to the list.
class Forwarder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollRect* target = nullptr;
    int begins = 0;
    void OnBeginDrag(PointerEventData& d) override {
        ++begins;
        target->OnBeginDrag(d);
    }
    void OnDrag(PointerEventData& d) override { target->OnDrag(d); }
    void OnEndDrag(PointerEventData& d) override { target->OnEndDrag(d); }
};

class ScrollRectTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 400 x 400 viewport at the screen centre, (160, 440)-(560, 840), with a 1200-tall list
        // hanging from its top.
        view = MakeRect("view", root, {0, 0}, {400, 400});
        view->gameObject()->AddComponent<SpriteImage>();
        view->gameObject()->AddComponent<Mask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect("content", view, {0, 0}, {0, 1200});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.AddListener([this](glm::vec2 p) { reported.push_back(p.y); });
        Frames(1);
    }

    float Y() const { return content->anchoredPosition().y; }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> reported;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheContentEnds) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "the list starts at its top";
    const struct {
        float normalized, anchoredY;
    } cases[] = {{0.0f, 800}, {0.25f, 600}, {0.5f, 400}, {1.0f, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.normalized);
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(Y(), c.anchoredY, 1e-3);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-5);
    }
    scroll->SetVerticalNormalizedPosition(0.5f);
    Frames(1);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 0.5f, 1e-5) << "value-changed reports the new position";
    // The horizontal axis is off: setting it moves nothing.
    scroll->SetNormalizedPosition({0.3f, 0.5f});
    EXPECT_EQ(content->anchoredPosition().x, 0.0f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAfterReleaseAndSlowsByTheDecelerationRate) {
    glm::vec2 p(360, 500);
    TouchDown(0, p);
    // 20 px per frame upwards, well past the threshold.
    for (int i = 1; i <= 10; ++i) TouchMove(0, p + glm::vec2(0, 20.0f * i));
    float dragged = Y();
    // The drag begins at the first step past the threshold (y 520) and follows the finger from there.
    EXPECT_NEAR(dragged, 180, 1.0);
    TouchUp(0, p + glm::vec2(0, 200));
    float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 600.0f) << "about 1200 px/s at release";

    // Each frame the speed is multiplied by rate^dt and the content moves on by speed * dt.
    float dt = 1.0f / 60.0f;
    float expectedV = v0, expectedY = Y();
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        expectedV *= std::pow(0.135f, dt);
        expectedY += expectedV * dt;
        ASSERT_NEAR(scroll->velocity().y, expectedV, 1e-2) << "frame " << i;
        ASSERT_NEAR(Y(), expectedY, 1e-2) << "frame " << i;
    }
    EXPECT_GT(Y(), dragged + 100);
    // It comes to rest (speed under one pixel per second stops) inside the content.
    Frames(600);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LE(Y(), 800.0f + 1e-3);
    EXPECT_FALSE(reported.empty());
}

TEST_F(ScrollRectTest, ZeroDecelerationAndStopMovementHaltAtOnce) {
    scroll->SetDecelerationRate(0);
    glm::vec2 p(360, 500);
    TouchDown(0, p);
    TouchDrag(0, p, p + glm::vec2(0, 150), 5);
    TouchUp(0, p + glm::vec2(0, 150));
    float rest = Y();
    Frames(5);
    EXPECT_NEAR(Y(), rest, 1e-4);

    scroll->SetDecelerationRate(0.135f);
    scroll->SetVelocity({0, 1000});
    Frames(1);
    EXPECT_GT(Y(), rest);
    scroll->StopMovement();
    float stopped = Y();
    Frames(5);
    EXPECT_FLOAT_EQ(Y(), stopped);
}

TEST_F(ScrollRectTest, ElasticEdgePullsTheContentBack) {
    glm::vec2 p(360, 700);
    TouchDown(0, p);
    TouchDrag(0, p, p - glm::vec2(0, 200), 5);  // pull the top of the list down into the view
    EXPECT_LT(Y(), 0.0f);
    EXPECT_GT(Y(), -200.0f) << "past the edge the content moves less than the finger";
    TouchUp(0, p - glm::vec2(0, 200));
    Frames(60);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3);
}

TEST_F(ScrollRectTest, PressingAMovingListStopsIt) {
    scroll->SetVelocity({0, 1500});
    Frames(2);
    TouchDown(0, {360, 640});
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    TouchUp(0, {360, 640});
}

TEST_F(ScrollRectTest, EntriesThatTakeDragsCanForwardThemToTheList) {
    auto* entry = MakeRect("entry", content, {0, -100}, {400, 200});
    entry->SetAnchors({0.5f, 1}, {0.5f, 1});
    entry->gameObject()->AddComponent<SpriteImage>();
    auto* fwd = entry->gameObject()->AddComponent<Forwarder>();
    fwd->target = scroll;
    Frames(1);
    glm::vec2 p(360, 740);  // on the entry
    TouchDown(0, p);
    TouchDrag(0, p, p + glm::vec2(0, 120), 6);
    EXPECT_EQ(fwd->begins, 1) << "the entry is the first drag handler up from the target";
    EXPECT_NEAR(Y(), 100.0f, 1.0f) << "the forwarded drag moved the list from where the drag began";
    TouchUp(0, p + glm::vec2(0, 120));
    EXPECT_FALSE(scroll->isDragging());

    // Without a handler of its own, a button in the list lets the list take the drag.
    auto* other = MakeRect("button", content, {0, -300}, {400, 200});
    other->SetAnchors({0.5f, 1}, {0.5f, 1});
    other->gameObject()->AddComponent<SpriteImage>();
    int clicks = 0;
    other->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1.0f);
    Frames(1);
    glm::vec2 q(360, 840 - 300);  // centre of the button
    TouchDown(1, q);
    TouchDrag(1, q, q + glm::vec2(0, 60), 3);
    EXPECT_TRUE(scroll->isDragging());
    TouchUp(1, q + glm::vec2(0, 60));
    EXPECT_EQ(clicks, 0);
}

}  // namespace

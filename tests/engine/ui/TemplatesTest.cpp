// Interface templates instantiated by path under a parent: the template's own local placement
// kept, or reset to the parent's origin; a factory that builds at the root is put under the parent.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Templates.h"

namespace {

using Placement = engine::Templates::Placement;

class TemplatesTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A badge laid out off-centre, scaled and turned; one factory honours the parent, the other
        // always builds at the root.
        auto badge = [](engine::Transform* parent) {
            auto* rt = MakeRect("Badge", parent, {30, -40}, {80, 80});
            rt->SetLocalScale({0.5f, 0.5f, 1});
            rt->SetLocalEulerAngles({0, 0, 30});
            return rt->gameObject();
        };
        engine::Templates::Register("Prefabs/Badge", badge);
        engine::Templates::Register("Prefabs/RootBadge", [badge](engine::Transform*) { return badge(nullptr); });
        panel = MakeRect("Panel", root, {100, 200}, {300, 300});
        panel->SetLocalScale({2, 2, 1});
    }
    void TearDown() override {
        engine::Templates::Clear();
        UiTest::TearDown();
    }
    engine::RectTransform* panel = nullptr;
};

TEST_F(TemplatesTest, KeepsOrResetsLocalPlacementUnderTheParent) {
    for (const char* path : {"Prefabs/Badge", "Prefabs/RootBadge"}) {
        SCOPED_TRACE(path);
        engine::Transform* kept = engine::Templates::Instantiate(path, panel)->transform();
        EXPECT_EQ(kept->parent(), panel);
        auto* rt = static_cast<engine::RectTransform*>(kept);
        EXPECT_EQ(rt->anchoredPosition(), glm::vec2(30, -40));
        EXPECT_FLOAT_EQ(kept->localScale().x, 0.5f);
        EXPECT_NEAR(kept->localEulerAngles().z, 30, 1e-3);

        engine::Transform* reset = engine::Templates::Instantiate(path, panel, Placement::ResetLocal)->transform();
        EXPECT_EQ(reset->parent(), panel);
        EXPECT_EQ(reset->localPosition(), glm::vec3(0));
        EXPECT_EQ(reset->localScale(), glm::vec3(1));
        EXPECT_NEAR(reset->localEulerAngles().z, 0, 1e-3);
        // At the parent's origin: the world position is the panel's own.
        EXPECT_NEAR(glm::distance(reset->position(), panel->position()), 0, 1e-3);
    }
    EXPECT_EQ(panel->childCount(), 4);
    EXPECT_THROW(engine::Templates::Instantiate("Prefabs/Missing", panel), std::runtime_error);
}

}  // namespace

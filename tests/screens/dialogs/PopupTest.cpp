// The pop-up of the screens on the dialog base: made from its template by class name, its mask shown
// and hidden with it.
#include <gtest/gtest.h>

#include "common/UIDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIPopup.h"
#include "support/ScreenTest.h"

namespace {

// Checks that a pop-up created by type comes from a registered template and is stretched over the
// given parent, and that its mask follows it on show and on OK. Each test builds its objects under
// the fixture's root. The first goes through the template lookup, the second wires pop-up and mask
// by hand.
class PopupTest : public testsupport::ScreenTest {};

TEST_F(PopupTest, CreateFallsBackToTheClassNameAndFillsTheParent) {
    engine::Templates::Register("Prefabs/UIPopup", [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create<engine::RectTransform>("Popup", parent);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({40, 40});
        // Size and offset start non-zero, so the zeros checked below can only come from Create.
        rt->SetAnchoredPosition({12, 34});
        go->AddComponent<UIPopup>();
        return go;
    });
    UIPopup* p = UIDialog::Create<UIPopup>(root);
    ASSERT_NE(p, nullptr);
    auto* rt = static_cast<engine::RectTransform*>(p->transform());
    EXPECT_EQ(rt->parent(), root);
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(0, 0));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(PopupTest, PopupMaskComesAndGoesWithThePopup) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("Popup", root);
    auto* popup = go->AddComponent<UIPopup>();
    auto* mask = engine::GameObject::Create<engine::RectTransform>("Mask", go->transform());
    popup->mMask = mask->AddComponent<engine::RawImage>();
    // Starts hidden, so an active mask afterwards proves that Show turned it on.
    mask->SetActive(false);
    popup->Show(false);
    Frames(1);
    EXPECT_TRUE(mask->activeSelf());
    // The Ref would read as null if the mask were destroyed; hiding must leave the object alive.
    engine::Ref<engine::GameObject> maskRef(mask);
    popup->ClickOK();
    ASSERT_TRUE(maskRef != nullptr);
    EXPECT_FALSE(maskRef->activeSelf());
}

}  // namespace

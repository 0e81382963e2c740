// Buttons, toggles and filled images.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

// Presses buttons, toggles and an input field through touches at screen points, then checks the
// state and the callbacks that result. A rectangle made at offset (x, y) under the root is centred
// at (360 + x, 640 + y) on the 720 x 1280 screen, so each tap point follows from the layout of its
// test. Filled images take no input here: their mesh is built directly and its area compared with
// the share that should be covered.
class ControlsTest : public uitest::UiTest {
protected:
    void Tap(glm::vec2 p) {
        TouchDown(0, p);
        TouchUp(0, p);
    }
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractable) {
    auto* rt = MakeRect("button", root, {0, 0}, {200, 80});
    auto* image = rt->gameObject()->AddComponent<SpriteImage>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->disabledColor);

    // The group sits on the button's parent, so the button goes dead although its own flag is on
    // again; switching the group back is enough to revive it.
    button->SetInteractable(true);
    auto* group = root->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({360, 640});
    EXPECT_EQ(clicks, 1) << "a canvas group above switches the button off";
    group->SetInteractable(true);
    Tap({360, 640});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndGroupKeepsOneOn) {
    auto* groupGo = MakeRect("group", root, {0, 0}, {720, 100})->gameObject();
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::vector<bool>> changes(3);
    for (int i = 0; i < 3; ++i) {
        // The three centres fall at x 160, 360 and 560, which is where the taps below aim.
        auto* rt = MakeRect("t" + std::to_string(i), groupGo->transform(), {-200.0f + 200 * i, 0}, {100, 100});
        rt->gameObject()->AddComponent<SpriteImage>();
        auto* check = MakeRect("check", rt, {0, 0}, {50, 50})->gameObject()->AddComponent<SpriteImage>();
        // The check mark lies over the middle of the toggle; as no target it leaves the tap to the
        // toggle's own image.
        check->SetRaycastTarget(false);
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        t->SetGraphic(check);
        // The index is captured by value because the listener runs long after its loop pass has
        // ended.
        t->onValueChanged.AddListener([&changes, i](bool on) { changes[i].push_back(on); });
        toggles.push_back(t);
    }
    Tap({160, 640});
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(toggles[0]->graphic()->tint().a, 1.0f);
    EXPECT_EQ(changes[0], (std::vector<bool>{true}));

    // The toggles join with the first already on, so tapping the second must switch the first off
    // and tell its listener.
    for (auto* t : toggles) t->SetGroup(group);
    Tap({360, 640});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(changes[0], (std::vector<bool>{true, false}));
    EXPECT_EQ(toggles[0]->graphic()->tint().a, 0.0f);
    Tap({360, 640});
    EXPECT_TRUE(toggles[1]->isOn()) << "the last toggle on stays on unless the group allows all off";
    group->SetAllowSwitchOff(true);
    Tap({360, 640});
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_TRUE(group->ActiveToggles().empty());

    // This toggle was never tapped, so an entry in its list could only come from this call.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes[2].empty());
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWhileFocusedAndEndsOnReturn) {
    auto* rt = MakeRect("field", root, {0, 0}, {300, 60});
    rt->gameObject()->AddComponent<SpriteImage>();
    auto* label = MakeRect("text", rt, {0, 0}, {300, 60})->gameObject()->AddComponent<Text>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetCharacterLimit(6);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

    InputField::TypeText("ignored");
    EXPECT_EQ(field->text(), "") << "nothing is typed into a field without focus";
    Tap({360, 640});
    EXPECT_TRUE(field->isFocused());
    InputField::TypeText("h\xC3\xA9llo w\x01orld");  // an accented letter counts once; control bytes are dropped
    // The limit of 6 is reached at the space: h, the accented letter, l, l, o and the space are 6
    // characters but 7 bytes. Counting bytes would lose the space.
    EXPECT_EQ(field->text(), "h\xC3\xA9llo ");
    InputField::TypeBackspace();
    InputField::TypeBackspace();
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    EXPECT_EQ(label->text(), field->text());
    // Keys typed on the keyboard arrive through the frame's input string, backspaces in order.
    Feed([] { Input::AddTypedText("ab\bc"); });
    // From four characters, a and b fill the limit, the backspace removes b and c takes its place.
    // Handling the backspace before or after all the letters would give a different text.
    EXPECT_EQ(field->text(), "h\xC3\xA9llac");
    Feed([] { Input::PressKey(KeyCode::Return); });
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"h\xC3\xA9llac"}));

    // A press elsewhere also ends the edit.
    Tap({360, 640});
    // The field covers (210, 610)-(510, 670), so this press misses it. The edit is reported again
    // although the text did not change.
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

// Area of the triangles a filled image draws.
float MeshArea(const UiMesh& m) {
    // Half the cross product of two edges is a triangle's area; the absolute value makes winding
    // irrelevant. Overlapping triangles count twice, so a mesh that covers a spot twice comes out
    // too large.
    float area = 0;
    // Adding to the index instead of subtracting from the size keeps an empty mesh from wrapping
    // the unsigned count; its area is 0.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        glm::vec2 a(m.vertices[m.indices[i]].position), b(m.vertices[m.indices[i + 1]].position), c(m.vertices[m.indices[i + 2]].position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST_F(ControlsTest, FilledImageCoversItsShareOfTheRectangle) {
    auto* rt = MakeRect("ring", root, {0, 0}, {200, 100});
    auto* img = rt->gameObject()->AddComponent<SpriteImage>();
    img->SetType(SpriteImage::Type::Filled);
    const struct {
        SpriteImage::FillMethod method;
        int origin;
        float fill;
    } cases[] = {
        {SpriteImage::FillMethod::Horizontal, 0, 0.3f}, {SpriteImage::FillMethod::Horizontal, 1, 0.7f},
        {SpriteImage::FillMethod::Vertical, 0, 0.5f},   {SpriteImage::FillMethod::Radial360, 0, 0.1f},
        {SpriteImage::FillMethod::Radial360, 2, 0.25f}, {SpriteImage::FillMethod::Radial360, 1, 0.6f},
        {SpriteImage::FillMethod::Radial360, 3, 0.9f},  {SpriteImage::FillMethod::Radial360, 0, 1.0f},
        {SpriteImage::FillMethod::Radial360, 0, 0.0f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " fill " << c.fill);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.fill);
        UiMesh mesh;
        img->PopulateMesh(mesh, 1.0f);
        // A straight fill covers the same area from either end: 0.3 of 200 x 100 is 6000, whatever
        // the origin.
        float expected = 200 * 100 * c.fill;
        // Equal angles do not cut equal areas from a rectangle twice as wide as it is high, so the
        // radial share is measured by sampling.
        if (c.method == SpriteImage::FillMethod::Radial360) {
            // Count grid points of the rectangle inside the clockwise slice from the origin edge.
            const float pi = 3.14159265f;
            // With y upwards, origins 0 to 3 start at the middle of the bottom, right, top and
            // left edge.
            const float startAngle[4] = {-pi / 2, 0, pi / 2, pi};
            int inside = 0, total = 0;
            // Samples sit at the centres of half-unit cells, 400 x 200 of them, so none falls on
            // an axis or on the border.
            for (float x = -99.75f; x < 100; x += 0.5f)
                for (float y = -49.75f; y < 50; y += 0.5f, ++total) {
                    // Subtracting the point's angle makes the result grow clockwise, and the added
                    // two turns keep it positive for fmod. From the top, a point straight to the
                    // right gives pi / 2, so a fill of 0.25 takes the top right quarter.
                    float along = std::fmod(startAngle[c.origin] - std::atan2(y, x) + 4 * pi, 2 * pi);
                    inside += along < c.fill * 2 * pi;
                }
            expected = 200 * 100 * static_cast<float>(inside) / static_cast<float>(total);
        }
        // The tolerance is 100 square units for every case, half a percent of the full rectangle
        // and not of the filled part.
        EXPECT_NEAR(MeshArea(mesh), expected, 200 * 100 * 0.005f);
    }
}

}  // namespace

// One arrow everywhere: the back buttons of the screens and the daily screen's month buttons show
// the same arrow picture (the next month's turned round), never a letter standing in for one.
#include <set>
#include <string>

#include "app/AppFixture.h"
#include "daily/UIDaily.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "support/SceneControl.h"

namespace {

// Starts the app with a default command line, lets it run until the library shows, then reads the
// object tree without a single tap. Texts are checked first, then the daily screen's month
// buttons, then the buttons named Back, with IconOf giving the picture name for both button
// checks.
class ArrowsTest : public e2etest::AppTest {};

// A null button, or a missing Icon child, image or sprite, gives an empty string, so the
// comparison with "icon_back" fails instead of crashing.
std::string IconOf(const engine::GameObject* button) {
    const engine::Transform* icon = button ? button->transform()->Find("Icon") : nullptr;
    const auto* image = icon ? icon->gameObject()->GetComponent<engine::SpriteImage>() : nullptr;
    return image && image->sprite() ? image->sprite()->name : std::string();
}

TEST_F(ArrowsTest, EveryArrowIsTheSamePictureAndNoneIsALetter) {
    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
    Frames(10);
    // Whole texts are compared, so "<" fails the test but a longer label that contains it passes.
    static const std::set<std::string> letters = {"<", ">", "\u2039", "\u203a", "\u2190", "\u2192", "<<", ">>"};
    for (const engine::Text* text : engine::World::Get().FindObjectsOfType<engine::Text>(true))
        EXPECT_EQ(letters.count(text->text()), 0u) << text->gameObject()->name() << " draws an arrow as \"" << text->text() << "\"";

    auto* daily = dynamic_cast<UIDaily*>(testsupport::Control()->uiDaily);
    ASSERT_NE(daily, nullptr);
    for (engine::GameObject* month : {daily->preMonthClick, daily->preMonthUnClick, daily->nextMonthClick, daily->nextMonthUnClick})
        EXPECT_EQ(IconOf(month), "icon_back") << (month ? month->name() : "a month button");
    // Both directions share one picture name, so only the sign of the x scale tells them apart:
    // negative mirrors it.
    EXPECT_LT(daily->nextMonthClick->transform()->Find("Icon")->localScale().x, 0) << "the next month's arrow points back";
    EXPECT_GT(daily->preMonthClick->transform()->Find("Icon")->localScale().x, 0);
    // Counted because the loop would pass with no Back button found.
    int backs = 0;
    for (const engine::Button* b : engine::World::Get().FindObjectsOfType<engine::Button>(true))
        if (b->gameObject()->name() == "Back") {
            EXPECT_EQ(IconOf(b->gameObject()), "icon_back");
            ++backs;
        }
    EXPECT_GE(backs, 3) << "the game, the level map and the photo picker each have a back button";
}

}  // namespace

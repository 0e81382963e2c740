// One daily game the way a player goes, headless with real GL: the app starts on a fixed day, the
// Daily tab opens the month, today's picture opens from its thumbnail, every piece is dragged to
// its place by pointer events, the game is left, the picture flies back into the day's thumbnail
// and the day shows its medal.
#include <gtest/gtest.h>

#include <functional>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "catalog/CatalogClock.h"
#include "catalog/CatalogRow.h"
#include "daily/DataDailyChallenge.h"
#include "daily/UIDaily.h"
#include "daily/UIDailyImageItem.h"
#include "daily/UIDailyItem.h"
#include "engine/anim/Animation.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/DataLevel.h"
#include "puzzle/UIGame.h"
#include "screens/UIControl.h"
#include "screens/UILibrary.h"
#include "screens/UILoadingPicture.h"
#include "support/FedInput.h"
#include "support/SceneTest.h"

namespace {

class DailyGameTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Paths::SetAssetRoot(POLY_ASSET_DIR_SOURCE);
        engine::Paths::SetPersistentDataPath(data.str());
        engine::Prefs::Open(data.str());
        UseGL();
        input_.Install();
    }
    void TearDown() override {
        polypuzzle::Autoplay::Stop();
        input_.Remove();
        SceneTest::TearDown();
        engine::SceneManager::Clear();
        CatalogClock::Reset();
    }
    void Feed(std::function<void()> f) {
        input_.Push(std::move(f));
        Frames(1);
    }
    void Tap(glm::vec2 p) {
        Feed([p] {
            engine::Input::SetMousePosition(p);
            engine::Input::PressMouse(0);
        });
        Feed([] { engine::Input::ReleaseMouse(0); });
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    static glm::vec2 CentreOf(engine::GameObject* go) {
        glm::vec3 c[4];
        static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(c);
        return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    }
    // A live button of the given name, optionally inside a component of type T.
    template <class T>
    static engine::GameObject* ButtonIn(const std::string& name) {
        for (auto* b : engine::World::Get().FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy() &&
                b->gameObject()->GetComponentInParent<T>())
                return b->gameObject();
        return nullptr;
    }

    testsupport::TempDir data;
    testsupport::FedInput input_;
};

TEST_F(DailyGameTest, TodaysPictureFromTheDailyTabToItsMedal) {
    // A first start in March 2025: the daily list starts on 1 February, so 1 March is entry 28.
    // Today is the March day whose picture has the fewest pieces, to keep the run short.
    int day = 1;
    size_t shortest = 0;
    CatalogClock::SetLocalNow([&day] { return CatalogRow::DaysFromCivil(2025, 3, day) * 86400 + 10 * 3600; });

    polypuzzle::StartGame(polypuzzle::CommandLine{});
    ASSERT_TRUE(RunUntil([] { return gUIControl && gUIControl->uiLibrary && gUIControl->uiLibrary->IsShow(); }, 600));
    auto* daily = dynamic_cast<UIDaily*>(gUIControl->uiDaily);
    ASSERT_NE(daily, nullptr) << "the main scene has the daily screen";
    for (int d = 1; d <= 31; ++d) {
        const DataDailyPics* pic = daily->PictureOfDay(28 + d - 1);
        ASSERT_NE(pic, nullptr);
        const size_t length = engine::Assets::ReadText("Level/json/" + pic->pic_id).size();
        if (d == 1 || length < shortest) {
            shortest = length;
            day = d;
        }
    }
    const DailyDate today{2025, 3, day};
    const std::string picture = daily->PictureOfDay(28 + day - 1)->pic_id;

    // The Daily tab. The screen was made while the clock still read 1 March: shown now, it follows
    // the clock to the chosen day.
    ASSERT_NE(gUIControl->dailyHasNews, nullptr);
    Frames(20);  // the library's own start
    engine::GameObject* tab = ButtonIn<UILibrary>("Daily");
    ASSERT_NE(tab, nullptr);
    Tap(CentreOf(tab));
    ASSERT_TRUE(RunUntil([&] { return daily->IsShow() && !gUIControl->uiLibrary->IsShow(); }, 120));
    EXPECT_EQ(gUIControl->mGameType, Define::GameType::daily);
    UIDailyImageItem* thumb = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (UIDailyImageItem* item : daily->mDailyImageItems)
                if (item->dailyDate() == today) thumb = item;
            return thumb && thumb->mImage->gameObject()->activeSelf();
        },
        240));
    ASSERT_EQ(daily->mDailyImageItems.size(), static_cast<size_t>(day));
    EXPECT_EQ(thumb->mDataLevelName(), picture);
    EXPECT_EQ(thumb->mDataLevelType(), Define::LevelType::normal) << "today's picture is free";
    Frames(40);  // the carousel settles on today

    Tap(CentreOf(thumb->gameObject()));
    ASSERT_TRUE(RunUntil([] { return gUIControl->uiGame && gUIControl->uiGame->IsShow(); }, 600));
    ASSERT_NE(gUIControl->mCurrentDataLevel, nullptr);
    EXPECT_EQ(gUIControl->mCurrentDataLevel->fileName, picture);
    EXPECT_EQ(gUIControl->DailyloadingPicturePaintImageItem, thumb);
    EXPECT_EQ(DataDailyChallenge::Instance()->selectedDate(), today);
    EXPECT_TRUE(DataDailyChallenge::Instance()->GetStateIsPlay(2025, 3, day));

    bool finished = false, gaveUp = false;
    polypuzzle::Autoplay::Start([&](const std::string& line) { finished = finished || line == "finished"; },
                                [&](bool) { gaveUp = !finished; });
    ASSERT_TRUE(RunUntil([&] { return finished || gaveUp; }, 60 * 300)) << "the picture was not finished";
    ASSERT_TRUE(finished);
    polypuzzle::Autoplay::Stop();
    EXPECT_EQ(DataDailyChallenge::Instance()->GetStateByDateTime(2025, 3, day), 1) << "the day is won";
    EXPECT_EQ(DataDailyChallenge::Instance()->selectedDate(), DailyDate::Epoch());

    engine::GameObject* leave = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (leave = ButtonIn<UIGame>("Home")) || (leave = ButtonIn<UIGame>("Back")); },
                         60 * 30));
    Frames(60 * 8);  // the finishing sequence
    leave = ButtonIn<UIGame>("Home");
    if (!leave) leave = ButtonIn<UIGame>("Back");
    ASSERT_NE(leave, nullptr);
    Tap(CentreOf(leave));

    // The flight back ends in the day's thumbnail, at the daily size.
    glm::vec2 flightEnd{0};
    ASSERT_TRUE(RunUntil(
        [&] {
            if (gUIControl->uiLoadingPicture) flightEnd = gUIControl->uiLoadingPicture->mGrayImageRect.to;
            return daily->IsShow() && !gUIControl->mCurrentDataLevel && !gUIControl->uiLoadingPicture &&
                   flightEnd.x > 0;
        },
        60 * 20))
        << "leaving the game did not come back to the daily screen";
    EXPECT_EQ(flightEnd, glm::vec2(UILoadingPicture::DAILY_THUMBNAIL_SIZE));
    ASSERT_TRUE(RunUntil([&] { return thumb->mDone->activeSelf(); }, 120));
    EXPECT_TRUE(thumb->isPlayed);
    ASSERT_NE(thumb->mLevelPaintedTexture, nullptr);
    EXPECT_EQ(thumb->mLevelPaintedTexture->width(), 512) << "the thumbnail shows the painted snapshot";

    // The day's cell carries its medal, awarded once.
    UIDailyItem* cell = nullptr;
    for (UIDailyItem* c : daily->dayList)
        if (!c->IsEmpty() && c->date == today) cell = c;
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->state, 1);
    EXPECT_TRUE(cell->mGetMedalAnim->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return DataDailyChallenge::Instance()->GetStateByShowCrown(2025, 3, day); }, 120));
    ASSERT_TRUE(RunUntil([&] { return !cell->mGetMedalAnim->isPlaying(); }, 120));
    EXPECT_NEAR(cell->medals->transform()->localScale().x, 1.0f, 1e-4);
    EXPECT_TRUE(daily->barCrown[0]->activeSelf()) << "the first win colours the first crown";
    EXPECT_FALSE(UIDaily::UpdateDailyState()) << "no news once today is won";
}

}  // namespace

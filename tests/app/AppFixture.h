#pragma once
// The whole app, headless with real GL, driven the way a player goes: pointer taps and drags fed
// to the platform layer, frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "catalog/CatalogClock.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Assets.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/DataLevel.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "screens/UIControl.h"
#include "screens/UIGuide.h"
#include "screens/UILibrary.h"
#include "screens/UIMyWorks.h"
#include "screens/UIPaintImageItem.h"
#include "screens/scene/Autoplay.h"
#include "support/FedInput.h"
#include "support/SceneControl.h"
#include "support/SceneTest.h"

namespace e2etest {

class AppTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Paths::SetAssetRoot(POLY_ASSET_DIR_SOURCE);
        engine::Paths::SetPersistentDataPath(data.str());
        engine::Prefs::Open(data.str());
        UseGL(screenSize.x, screenSize.y);
        input_.Install();
    }
    void TearDown() override {
        polypuzzle::Autoplay::Stop();
        input_.Remove();
        SceneTest::TearDown();
        engine::SceneManager::Clear();
        CatalogClock::Reset();
    }
    // The local wall clock the game reads (seconds since 1970), asked afresh each time, so a test
    // can move the day on; the real clock again after the test.
    static void SetLocalClock(std::function<int64_t()> now) { CatalogClock::SetLocalNow(std::move(now)); }
    void Feed(std::function<void()> f) {
        input_.Push(std::move(f));
        Frames(1);
    }
    // A mouse click, or a finger's tap where the platform takes touches (the phone builds).
    void Tap(glm::vec2 p) {
        if (engine::Input::touchSupported()) {
            Feed([p] { engine::Input::TouchBegan(0, p); });
            Feed([p] { engine::Input::TouchEnded(0, p); });
            return;
        }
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
    // The game screen's live button that leaves the picture.
    static engine::GameObject* LeaveButton() {
        engine::GameObject* home = ButtonIn<UIGame>("Home");
        return home ? home : ButtonIn<UIGame>("Back");
    }

    // A live button of that name inside a component of type T.
    template <class T>
    static engine::GameObject* ButtonIn(const std::string& name) {
        for (auto* b : engine::World::Get().FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy() &&
                b->gameObject()->GetComponentInParent<T>())
                return b->gameObject();
        return nullptr;
    }
    // A live button of that name (the topmost one made last when several are live).
    static engine::GameObject* LiveButton(const std::string& name) {
        engine::GameObject* found = nullptr;
        for (auto* b : engine::World::Get().FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) found = b->gameObject();
        return found;
    }
    // Every piece of the open picture dragged to its place by the autoplay driver; true when the
    // picture was finished.
    bool PlayToTheEnd() {
        bool finished = false, gaveUp = false;
        polypuzzle::Autoplay::Start([&](const std::string& line) { finished = finished || line == "finished"; },
                                    [&](bool) { gaveUp = !finished; });
        RunUntil([&] { return finished || gaveUp; }, 60 * 300);
        polypuzzle::Autoplay::Stop();
        return finished;
    }
    // The first game of a new player opens the guide: the player closes it with its button.
    void CloseTheGuide() {
        if (!testsupport::Control()->uiGuide) return;
        engine::GameObject* close = nullptr;
        for (auto* b : engine::World::Get().FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == "Close" && b->gameObject()->activeInHierarchy() &&
                b->gameObject()->GetComponentInParent<UIGuide>())
                close = b->gameObject();
        ASSERT_NE(close, nullptr);
        Tap(CentreOf(close));
        ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGuide == nullptr; }, 120));
    }
    // Taps a list's thumbnail and waits for its game; the first game's guide is closed.
    void OpenByTap(UIPaintImageItem* thumb) {
        ASSERT_TRUE(RunUntil([&] { return thumb->mImage->gameObject()->activeSelf(); }, 120));
        Tap(CentreOf(thumb->gameObject()));
        ASSERT_TRUE(RunUntil([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
        ASSERT_NE(testsupport::Control()->mCurrentDataLevel, nullptr);
        EXPECT_EQ(testsupport::Control()->mCurrentDataLevel->fileName, thumb->mDataLevelName());
        // The first game of a new player opens the guide: the player closes it.
        Frames(60);
        CloseTheGuide();
    }
    // Finishes the open picture at once and waits for the finishing layout's buttons; true when
    // it offers Next.
    bool FinishAndWaitForTheButtons() {
        testsupport::Control()->uiBoard->AutoComplete();
        UIGame* game = testsupport::Control()->uiGame;
        if (!RunUntil([&] { return game->mSaveButton->activeInHierarchy(); }, 60 * 20)) {
            ADD_FAILURE() << "the finishing layout did not show";
            return false;
        }
        Frames(2);
        return game->mNextButton->activeInHierarchy();
    }
    // Finishes the open picture and presses Next; true once `expected` is the open game and the
    // list it came from is hidden again.
    bool FinishAndPressNext(UIDialog* list, const std::string& expected) {
        UIGame* game = testsupport::Control()->uiGame;
        if (!FinishAndWaitForTheButtons()) {
            ADD_FAILURE() << "the finishing layout offers no Next";
            return false;
        }
        Frames(30);
        Tap(CentreOf(game->mNextButton));
        const bool opened = RunUntil(
            [&] {
                return testsupport::Control()->mCurrentDataLevel && testsupport::Control()->mCurrentDataLevel->fileName == expected &&
                       game->IsShow() && !list->IsShow();
            },
            60 * 30);
        if (!opened)
            ADD_FAILURE() << "open: " << (testsupport::Control()->mCurrentDataLevel ? testsupport::Control()->mCurrentDataLevel->fileName : "none");
        return opened;
    }
    // Leaves the game through its button once the screen lets it show (after the finishing
    // sequence when `finished`).
    void LeaveGame(bool finished) {
        engine::GameObject* leave = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (leave = LeaveButton()) != nullptr; }, 60 * 30));
        if (finished) Frames(60 * 8);
        leave = LeaveButton();
        ASSERT_NE(leave, nullptr);
        Tap(CentreOf(leave));
    }

    testsupport::TempDir data;
    testsupport::FedInput input_;
    glm::ivec2 screenSize{720, 1280};  // the off-screen window, set before SetUp
};

}  // namespace e2etest

// The hint stock: the starting gift, spending and earning, and when the hint dialog opens.
#include <gtest/gtest.h>

#include "common/Messenger.h"
#include "engine/io/Prefs.h"
#include "puzzle/ItemHint.h"
#include "puzzle/ItemsManager.h"
#include "RecordsFixture.h"

namespace {

// Drives the hint stock through ItemsManager and ItemHint against a real preference store, so both
// the numbers in memory and the saved JSON text can be checked. InitHint takes the settings from
// Config, whose two callbacks do no game work: they count dialog openings in fetches and record
// hinted pieces in hinted. Announced stock values arrive through Messenger and collect in changes.
// A test has to call InitHint before it uses Hint(), because the hint object is reached through
// the manager.
class HintStockTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        Messenger::AddListener(ItemsManager::HINT_CHANGED, Callback<int32_t>([this](int32_t n) { changes.push_back(n); }));
    }
    void TearDown() override {
        // The listener added in SetUp holds a pointer to this fixture, so it has to be gone before
        // the fixture is.
        Messenger::Cleanup();
        RecordsTest::TearDown();
    }
    // The start-up configuration of the screen controller.
    HintConfig Config() {
        HintConfig c;
        c.defaultNum = 20;
        c.showFetch = [this] { ++fetches; };
        c.runHint = [this](UIPoly* p) { hinted.push_back(p); };
        return c;
    }
    ItemHint* Hint() { return ItemsManager::Instance()->hint.Get(); }
    void SetCount(int n) {
        // Writes the number straight into the save data, past AddCount and ReduceCount, so a test
        // can set a stock without adding an entry to changes.
        Hint()->saveData->hintCount = n;
        ItemsManager::Instance()->Save();
    }
    std::vector<int32_t> changes;
    std::vector<UIPoly*> hinted;
    int fetches = 0;
};

TEST_F(HintStockTest, FirstStartGivesTwentyHintsOnce) {
    // -1 marks a store that has had no gift yet. InitHint turns it into defaultNum, while a stock
    // of 0 is a real, used-up stock.
    EXPECT_EQ(ItemsManager::Instance()->GetData()->hintCount, -1);
    EXPECT_EQ(engine::Prefs::GetString(ItemsManager::ITEMS_SAVE_NAME), R"({"hintCount":-1,"hintGuideShowed":false})");
    ItemsManager::Instance()->InitHint(Config());
    EXPECT_TRUE(ItemsManager::Instance()->hintEnabled);
    EXPECT_EQ(engine::Prefs::GetString(ItemsManager::ITEMS_SAVE_NAME), R"({"hintCount":20,"hintGuideShowed":false})");
    EXPECT_TRUE(log.Contains("itemHint: init"));
    EXPECT_FALSE(engine::Prefs::hasPending());  // saved with flush

    // Later starts keep whatever the player has.
    Hint()->ReduceCount(15);
    Restart();
    ItemsManager::Instance()->InitHint(Config());
    // 20 - 15 = 5. A gift repeated on the second start would show 20 here.
    EXPECT_EQ(Hint()->getCount(), 5);
}

TEST_F(HintStockTest, ReduceAndAddChangeTheStockAndAnnounceIt) {
    ItemsManager::Instance()->InitHint(Config());
    SetCount(1);
    Hint()->ReduceCount(1);
    Hint()->ReduceCount(1);  // at 0 it stays 0 and is still announced
    Hint()->AddCount(5);
    EXPECT_EQ(changes, (std::vector<int32_t>{0, 0, 5}));
    EXPECT_EQ(engine::Prefs::GetString(ItemsManager::ITEMS_SAVE_NAME), R"({"hintCount":5,"hintGuideShowed":false})");
    // Manager and hint share one save object, which is why a change made through the hint is in
    // the text the manager stores.
    EXPECT_EQ(ItemsManager::Instance()->itemsSaver.get(), Hint()->saveData.get());
}

TEST_F(HintStockTest, TheDialogOpensOnlyWhenAsked) {
    ItemsManager::Instance()->InitHint(Config());
    struct Case {
        int count;
        int fetchesFromShowFetch;
        int fetchesFromAddHintFetch;
        int fetchesFromShow;
        bool hintRuns;
    };
    // showFetch and Show open the dialog at a stock of 0 but not at 1 or 3, while AddHintFetch
    // opens it at each of the three. Show runs the hint action when it does not open the dialog.
    const Case cases[] = {
        {3, 0, 1, 0, true},
        {1, 0, 1, 0, true},
        {0, 1, 1, 1, false},
    };
    auto* piece = reinterpret_cast<UIPoly*>(0x10);  // the hint action only passes it on
    for (const auto& c : cases) {
        SetCount(c.count);
        fetches = 0;
        Hint()->showFetch();
        EXPECT_EQ(fetches, c.fetchesFromShowFetch) << c.count;
        fetches = 0;
        Hint()->AddHintFetch();
        EXPECT_EQ(fetches, c.fetchesFromAddHintFetch) << c.count;
        fetches = 0;
        hinted.clear();
        Hint()->Show(piece);
        EXPECT_EQ(fetches, c.fetchesFromShow) << c.count;
        EXPECT_EQ(!hinted.empty(), c.hintRuns) << c.count;
    }
}

TEST_F(HintStockTest, GuideFlagAndDisabling) {
    // The text is stored before the test first touches the manager, so it is read as the save of
    // an earlier run. Its count of 4 is not -1, so no gift replaces it.
    engine::Prefs::SetString(ItemsManager::ITEMS_SAVE_NAME, R"({"hintCount":4,"hintGuideShowed":true})");
    ItemsManager::Instance()->InitHint(Config());
    EXPECT_TRUE(ItemsManager::Instance()->HasShowedHintGuide());
    EXPECT_EQ(Hint()->getCount(), 4);
    ItemsManager::Instance()->DisableHint();
    EXPECT_FALSE(ItemsManager::Instance()->hintEnabled);
    EXPECT_EQ(ItemsManager::Instance()->hint, nullptr);
}

}  // namespace

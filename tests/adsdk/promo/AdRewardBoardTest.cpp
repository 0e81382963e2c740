// The reward board built from the example promotion file: records in promotion order with their
// install states, kept across runs, never losing a given reward.
#include "../net/ContentServerFixture.h"
#include "adsdk/AdRewardBoard.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/SelfAd.h"
#include "adsdk/SelfAdIconData.h"
#include "adsdk/SelfAdUnitData.h"
#include "engine/io/JsonRecords.h"
#include "engine/io/Prefs.h"

using OndrelSDK::AdRewardBoard;
using OndrelSDK::AdRewardSave;
using OndrelSDK::SelfAd;

namespace {

// Checks the reward board twice over: through the list it hands out and through the record it
// saves under SAVE_KEY. Build runs the full path, from server to SelfAd to finished board, while
// Ids and Stored turn both sides into comparable values. Order matters in the tests: installed
// apps and earlier saved records must be in place before the first AdRewardBoard::Instance(),
// which loads the saved record. The last two tests use no server and broadcast the icon event by
// hand.
class AdRewardBoardTest : public ContentServerFixture {
protected:
    // The server address has to be set before SelfAd::Init, which forms the promotion file's URL
    // from it. GetAllPackages takes in the installed apps, so SetInstalled must come before Build.
    AdRewardBoard* Build() {
        StartServer("reply.json");
        OndrelSDK::SdkSettings::Get().contentServerUrl = base;
        OndrelSDK::OndrelUtils::GetAllPackages();
        AdRewardBoard* board = AdRewardBoard::Instance();
        SelfAd::Instance()->Init();
        // ASSERT_TRUE cannot be used in a function that returns a value, so a timeout is recorded
        // as a failure and the board is returned anyway.
        EXPECT_TRUE(FramesUntil([&] { return board->inited && QueueIdle(); }));
        return board;
    }
    // Joins app id and state number, so one comparison checks order and states together:
    // "com.example.seacolors:2" is an installed app, 1 is the state of a fresh record and 3 a
    // given reward.
    static std::vector<std::string> Ids(const std::vector<AdRewardSave>& list) {
        std::vector<std::string> out;
        for (auto& r : list) out.push_back(r.appId + ":" + std::to_string(r.state));
        return out;
    }
    // Reads the saved record afresh instead of the board's memory, so a change the board failed to
    // save shows up here. With nothing loaded the list is empty, and front() or back() on it would
    // be undefined.
    std::vector<AdRewardSave> Stored() {
        return engine::JsonRecords::Load<std::vector<AdRewardSave>>(AdRewardBoard::SAVE_KEY).value_or(
            std::vector<AdRewardSave>{});
    }
};

TEST_F(AdRewardBoardTest, FirstRunListsEveryAppWithItsInstallState) {
    tasks->SetInstalled({"com.example.seacolors"});
    AdRewardBoard* board = Build();
    EXPECT_TRUE(log.Contains("InitAds allAds: 3"));
    auto list = board->GetAdRewardList();
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"com.example.gardenpuzzle:1", "com.example.seacolors:2",
                                                   "com.example.nightsky:1"}));
    EXPECT_EQ(Ids(Stored()), Ids(list));
    // Refers into the local copy `list`, so garden.url stays valid below after the board's own
    // records change.
    const AdRewardSave& garden = list[0];
    EXPECT_EQ(garden.title, "Garden Puzzle");
    EXPECT_EQ(garden.reward, 5);
    EXPECT_EQ(garden.version, "1.0");
    // The store link already has a query, so the campaign values follow "&"; the nightsky link has
    // none and gets "?".
    EXPECT_EQ(garden.url, "market://details?id=com.example.gardenpuzzle&utm_source=com.example.polypuzzle&utm_campaign=more");
    EXPECT_EQ(list[2].url, "https://play.example.com/store/apps/nightsky?utm_source=com.example.polypuzzle&utm_campaign=more");
    // Icons came while the file was read: each record points at its cached icon.
    EXPECT_EQ(garden.icon, OndrelSDK::AssetDownloader::CachePathFor(base + "/remote_config/icon/icon_garden.png"));
    EXPECT_FALSE(OndrelSDK::AdSdk::Instance()->IsShowRewardBoard());  // the kill switch has not answered

    board->SetRewardGot("com.example.nightsky");
    // An id without a record must change nothing.
    board->SetRewardGot("com.nobody");
    EXPECT_EQ(Ids(board->GetAdRewardList()), (std::vector<std::string>{"com.example.gardenpuzzle:1",
                                                                       "com.example.seacolors:2"}));
    // A given reward leaves the offered list but stays saved; nightsky is last in promotion order,
    // hence back().
    EXPECT_EQ(Stored().back().state, AdRewardSave::APP_STATE_REWARED);

    tasks->SetInstalled({"com.example.seacolors", "com.example.gardenpuzzle"});
    // GetAllPackages is not called again here: the refresh itself must notice the new install,
    // move garden from 1 to 2 and save it.
    board->RefreshAllState();
    EXPECT_EQ(Stored().front().state, AdRewardSave::APP_STATE_INSTALLED);

    EXPECT_TRUE(board->OpenMarket("com.example.gardenpuzzle", garden.url));
    EXPECT_FALSE(board->OpenMarket("x", "http://plain.example.com/app"));
    EXPECT_FALSE(board->OpenMarket("x", "javascript:alert(1)"));
    // Only the accepted link reached the opener; the two refused ones left no trace.
    EXPECT_EQ(opener->opened, (std::vector<std::string>{garden.url}));
}

TEST_F(AdRewardBoardTest, ALaterRunKeepsGivenRewardsAndPutsNewAppsFirst) {
    AdRewardSave given;
    given.appId = "com.example.seacolors";
    given.state = AdRewardSave::APP_STATE_REWARED;
    given.icon = "old-icon";
    AdRewardSave gone;
    gone.appId = "com.example.retired";
    engine::JsonRecords::Store(AdRewardBoard::SAVE_KEY, std::vector<AdRewardSave>{given, gone}, true);
    AdRewardBoard* board = Build();
    auto stored = Stored();
    // Each new app goes to the very front, so the file's order garden, nightsky comes out
    // reversed. Known records keep their places behind them, and the retired app stays although
    // the file no longer names it.
    EXPECT_EQ(Ids(stored), (std::vector<std::string>{"com.example.nightsky:1", "com.example.gardenpuzzle:1",
                                                     "com.example.seacolors:3", "com.example.retired:1"}));
    // The icon is refreshed even on a record whose reward was given; only its state is kept.
    EXPECT_EQ(stored[2].icon, OndrelSDK::AssetDownloader::CachePathFor(base + "/remote_config/icon/icon_sea.png"));
    // Four records are saved, and the one in state 3 is not offered.
    EXPECT_EQ(board->GetAdRewardList().size(), 3u);
}

TEST_F(AdRewardBoardTest, UnreadableRecordIsSetAsideAndTheBoardStartsEmpty) {
    // The text breaks off before its closing brackets, so it cannot be parsed.
    engine::Prefs::SetString(AdRewardBoard::SAVE_KEY, "[{\"appId\": \"com.example.seacolors\", \"state\": 3");
    AdRewardBoard* before = AdRewardBoard::Instance();
    EXPECT_FALSE(before->adRewardSave);
    EXPECT_TRUE(log.ContainsSubstring("AdRewardBoard load data exp: "));
    EXPECT_EQ(engine::Prefs::GetString(std::string(AdRewardBoard::SAVE_KEY) + engine::JsonRecords::BACKUP_SUFFIX),
              "[{\"appId\": \"com.example.seacolors\", \"state\": 3");
    EXPECT_TRUE(before->GetAdRewardList().empty());  // nothing before the rebuild
    AdRewardBoard* board = Build();
    EXPECT_EQ(Ids(board->GetAdRewardList()).size(), 3u);
    // The rebuild saves a new list under SAVE_KEY and must leave the set-aside text as it was.
    EXPECT_EQ(engine::Prefs::GetString(std::string(AdRewardBoard::SAVE_KEY) + engine::JsonRecords::BACKUP_SUFFIX),
              "[{\"appId\": \"com.example.seacolors\", \"state\": 3");
}

// An icon that comes after the board was built fills in its app's record, which is saved.
TEST_F(AdRewardBoardTest, AnIconThatArrivesLaterFillsItsRecord) {
    AdRewardSave waiting;
    waiting.appId = "com.example.gardenpuzzle";
    engine::JsonRecords::Store(AdRewardBoard::SAVE_KEY, std::vector<AdRewardSave>{waiting}, true);
    AdRewardBoard* board = AdRewardBoard::Instance();
    OndrelSDK::SelfAdIconData icon;
    icon.id = "com.example.gardenpuzzle";
    icon.iconUrl = "/data/icon-file";
    // No frame runs before the checks, so the listener has to find the record by id, fill it and
    // save it within the broadcast.
    OndrelSDK::PubSub::Broadcast(OndrelSDK::SelfAdIconData::AD_ICON_DOWNLOAD_COMPLETED, &icon);
    EXPECT_EQ(board->adRewardSave->front().icon, "/data/icon-file");
    EXPECT_EQ(Stored().front().icon, "/data/icon-file");
}

// The rebuild draws an app's icon, waits a step, then makes the record: an icon whose download
// ends in that step is announced while no record can take it, and must still end up in the record.
// The arrival is tried at every frame of the rebuild, so one of them falls inside that step.
TEST_F(AdRewardBoardTest, AnIconThatArrivesWhileTheRecordIsMadeIsKept) {
    SelfAd* selfAd = SelfAd::Instance();
    selfAd->inited = true;
    auto app = std::make_shared<OndrelSDK::SelfAdUnitData>();
    app->id = "com.example.gardenpuzzle";
    selfAd->selfAdUnitList = {app};
    AdRewardBoard* board = AdRewardBoard::Instance();
    // At 0 the icon arrives right after InitAds returns, at 7 after seven frames.
    for (int arrivesAfter = 0; arrivesAfter < 8; ++arrivesAfter) {
        SCOPED_TRACE("icon arrives after " + std::to_string(arrivesAfter) + " frames");
        auto icon = std::make_shared<OndrelSDK::SelfAdIconData>();
        icon->id = app->id;
        selfAd->selfAdIconList = {icon};
        // Without these two resets the previous round's record would still be there and the wait
        // for `inited` would end at once.
        board->adRewardSave.reset();
        board->inited = false;
        board->InitAds();
        Frames(arrivesAfter);
        icon->isLoaded = true;
        // The path differs in each round, such as "/data/icon-3", so an icon left from an earlier
        // round cannot pass the check.
        icon->iconUrl = "/data/icon-" + std::to_string(arrivesAfter);
        OndrelSDK::PubSub::Broadcast(OndrelSDK::SelfAdIconData::AD_ICON_DOWNLOAD_COMPLETED, icon.get());
        ASSERT_TRUE(FramesUntil([&] { return board->inited; }));
        // Stops the test here if the record is missing, since front() on an empty list is
        // undefined.
        ASSERT_EQ(board->adRewardSave->size(), 1u);
        EXPECT_EQ(board->adRewardSave->front().icon, icon->iconUrl);
    }
}

}  // namespace

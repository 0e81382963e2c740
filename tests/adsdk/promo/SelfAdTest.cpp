// Self-promotion against real servers on 127.0.0.1: the maker's example promotion file read and
// every picture cached, the reward board built from it, and the faults of bad promotion files.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "../SdkTestServer.h"
#include "../net/ContentServerFixture.h"
#include "adsdk/AdRewardBoard.h"
#include "adsdk/Config.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/SelfAd.h"
#include "adsdk/WeightedDraw.h"
#include "engine/core/Random.h"

using OndrelSDK::AdRewardBoard;
using OndrelSDK::AdRewardSave;
using OndrelSDK::AssetDownloader;
using OndrelSDK::SelfAd;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SelfAdTest : public ContentServerFixture {
protected:
    // Reads the promotion file under `base` and waits until every picture has come or failed.
    SelfAd* ReadPromotion(const std::string& serverBase) {
        OndrelSDK::SdkSettings::Get().contentServerUrl = serverBase;
        SelfAd* ad = SelfAd::Instance();
        ad->Init();
        EXPECT_TRUE(FramesUntil([&] { return ad->read() && QueueIdle(); }));
        return ad;
    }
    bool BoardReady() { return AdRewardBoard::Instance()->inited; }
};

// An app the player has installed is not promoted to them: its pictures load, but it is never
// drawn for the interstitial or the quit dialog, as the placements leave it out too.
TEST_F(SelfAdTest, AnInstalledAppIsNotPromoted) {
    StartServer("reply.json");
    tasks->SetInstalled({"com.example.gardenpuzzle"});
    OndrelSDK::OndrelUtils::GetAllPackages();
    SelfAd* ad = ReadPromotion(base);
    ASSERT_EQ(ad->selfAdUnitList.size(), 3u);
    EXPECT_FALSE(ad->selfAdUnitList[0]->IsLoaded());
    EXPECT_TRUE(ad->selfAdUnitList[1]->IsLoaded());
    for (int i = 0; i < 50; ++i) {
        const auto unit = ad->GetAvaiableAd("quit");
        ASSERT_TRUE(unit.has_value());
        EXPECT_EQ(unit->url.find("gardenpuzzle"), std::string::npos) << unit->url;
    }
}

TEST_F(SelfAdTest, ExamplePromotionIsReadAndEveryPictureCached) {
    StartServer("reply.json");
    SelfAd* ad = ReadPromotion(base);
    ASSERT_TRUE(ad->inited);
    EXPECT_TRUE(log.Contains("SelfAd Init, this.mConfUrl: " + base + "/remote_config/conf/normal.conf"));
    ASSERT_EQ(ad->selfAdIconList.size(), 3u);
    EXPECT_EQ(ad->selfAdIconList[0]->icon, "icon_garden.png");
    EXPECT_EQ(ad->selfAdIconList[0]->priority, 2);
    EXPECT_EQ(ad->selfAdIconList[0]->id, "com.example.gardenpuzzle");
    ASSERT_EQ(ad->selfAdUnitList.size(), 3u);
    auto& garden = *ad->selfAdUnitList[0];
    ASSERT_EQ(garden.assetsPortrait.size(), 2u);  // portrait pictures, the game stands upright
    EXPECT_EQ(garden.assetsPortrait[0]->priority, 3);
    EXPECT_EQ(garden.assetsPortrait[1]->priority, 1);

    // Every picture and icon is in the cache under the MD5 of its URL, whole, and nothing half-written beside it.
    for (auto& app : ad->selfAdUnitList) {
        for (auto& asset : app->assetsPortrait) {
            SCOPED_TRACE(asset->assetName);
            std::string url = base + "/remote_config/pic/" + asset->assetName;
            EXPECT_TRUE(asset->isLoaded);
            EXPECT_EQ(asset->assetUrl, AssetDownloader::CachePathFor(url));
            EXPECT_EQ(ReadAll(asset->assetUrl), ReadAll(kWww + "/remote_config/pic/" + asset->assetName));
        }
    }
    for (auto& icon : ad->selfAdIconList) EXPECT_TRUE(icon->isLoaded) << icon->icon;
    for (auto& entry : std::filesystem::directory_iterator(data.str()))
        EXPECT_NE(entry.path().extension(), OndrelSDK::OndrelUtils::TEMP_SUFFIX) << entry.path();
    EXPECT_TRUE(ad->IsShowAd());

    // Store links carry the referrer, after "&" when the link has a query and after "?" when not.
    engine::Random::Seed(3);
    bool sawMarket = false, sawHttps = false;
    for (int i = 0; i < 40; ++i) {
        auto unit = ad->GetAvaiableAd("quit");
        ASSERT_TRUE(unit);
        std::string referrer = OndrelSDK::OndrelUtils::PercentEncode("utm_source=com.example.polypuzzle&utm_campaign=" +
                                                                unit->assetName + ",quit");
        if (unit->url.rfind("market://", 0) == 0) {
            sawMarket = true;
            EXPECT_EQ(unit->url.substr(unit->url.find("&referrer=")), "&referrer=" + referrer);
        } else {
            sawHttps = true;
            EXPECT_EQ(unit->url, "https://play.example.com/store/apps/nightsky?referrer=" + referrer);
        }
        EXPECT_EQ(unit->texture, AssetDownloader::CachePathFor(base + "/remote_config/pic/" + unit->assetName));
    }
    EXPECT_TRUE(sawMarket && sawHttps);
    EXPECT_EQ(OndrelSDK::OndrelUtils::PercentEncode("utm_source=a.b&c=d,e f~_-"),
              "utm_source%3Da.b%26c%3Dd%2Ce%20f~_-");

    // An icon drawn for an app is announced on the SDK bus; icons are drawn among loaded ones only.
    std::vector<std::string> shown;
    OndrelSDK::PubSub::AddListener(SelfAd::selfAdIconShow, OndrelSDK::Action<OndrelSDK::SelfAdIconData*>(
                                                               [&](OndrelSDK::SelfAdIconData* i) { shown.push_back(i->icon); }));
    auto seaIcon = ad->GetRandomIcon("com.example.seacolors", true);
    ASSERT_TRUE(seaIcon);
    EXPECT_EQ(seaIcon->icon, "icon_sea.png");
    EXPECT_FALSE(ad->GetRandomIcon("com.example.unknown", false));
    EXPECT_EQ(shown, (std::vector<std::string>{"icon_sea.png"}));

    // A second start in the same run lists nothing twice.
    ad->Init();
    Frames(20);
    EXPECT_EQ(ad->selfAdUnitList.size(), 3u);
    EXPECT_EQ(ad->selfAdIconList.size(), 3u);
}

TEST_F(SelfAdTest, LandscapeGamesGetTheLandscapePictures) {
    StartServer("reply.json");
    OndrelSDK::Config::AD_ORIENTATION = 1;
    SelfAd* ad = ReadPromotion(base);
    OndrelSDK::Config::AD_ORIENTATION = 0;
    ASSERT_EQ(ad->selfAdUnitList.size(), 3u);
    ASSERT_EQ(ad->selfAdUnitList[0]->assetsPortrait.size(), 1u);
    EXPECT_EQ(ad->selfAdUnitList[0]->assetsPortrait[0]->assetName, "garden_l1.png");
    EXPECT_TRUE(ad->selfAdUnitList[0]->assetsPortrait[0]->isLoaded);
}

// Faults in a promotion file, each against a real server: what is read, what can be offered.
TEST_F(SelfAdTest, BadEntriesAreSkippedAndMissingPicturesNeverOffered) {
    SdkTestServer http;
    http.Reply("/remote_config/conf/normal.conf", R"({
      "show": "true",
      "icon": ["a.png,x,com.a", "b.png", "c.png,5,com.c,extra"],
      "app": [
        {"portrait_pic": ["a1.png,zz", "a2.png"], "url": "market://details?id=com.a", "priority": 2, "id": "com.a"},
        {"portrait_pic": ["b1.png"], "url": "market://details?id=com.b", "priority": "lots", "id": "com.b"},
        {"portrait_pic": ["gone.png"], "url": "market://details?id=com.gone", "priority": 50, "id": "com.gone"},
        {"portrait_pic": ["d1.png"], "url": "market://details?id=com.d", "priority": -4, "id": "com.d"}
      ]})");
    for (const char* pic : {"/remote_config/pic/a2.png", "/remote_config/pic/d1.png", "/remote_config/icon/b.png",
                            "/remote_config/icon/c.png"})
        http.Reply(pic, "picture bytes");
    SelfAd* ad = ReadPromotion(http.Base());

    // The icon and the picture with a weight that is not a number, and the app whose priority
    // is text, are logged and left out; the rest of the file is still read.
    ASSERT_EQ(ad->selfAdIconList.size(), 2u);
    EXPECT_EQ(ad->selfAdIconList[0]->icon, "b.png");
    EXPECT_EQ(ad->selfAdIconList[0]->priority, 1);
    EXPECT_EQ(ad->selfAdIconList[0]->id, "");
    EXPECT_EQ(ad->selfAdIconList[1]->priority, 5);
    EXPECT_EQ(ad->selfAdIconList[1]->id, "com.c");
    EXPECT_TRUE(log.ContainsSubstring("has a weight that is not a number, skipped"));
    ASSERT_EQ(ad->selfAdUnitList.size(), 3u);
    EXPECT_EQ(ad->selfAdUnitList[0]->id, "com.a");
    ASSERT_EQ(ad->selfAdUnitList[0]->assetsPortrait.size(), 1u);
    EXPECT_EQ(ad->selfAdUnitList[1]->id, "com.gone");
    EXPECT_EQ(ad->selfAdUnitList[2]->priority, 0);  // negative counts as 0
    ASSERT_TRUE(ad->inited);

    // The heavy app's picture never came, the zero-weight app is never drawn: always com.a.
    EXPECT_FALSE(ad->selfAdUnitList[1]->IsLoaded());
    EXPECT_TRUE(ad->selfAdUnitList[2]->IsLoaded());
    engine::Random::Seed(11);
    for (int i = 0; i < 30; ++i) {
        auto unit = ad->GetAvaiableAd("interstitial");
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->assetName, "a2.png");
    }
    EXPECT_EQ(http.Hits("/remote_config/pic/gone.png"), 2);  // one retry, then never again
    EXPECT_TRUE(ad->IsShowAd());
    EXPECT_TRUE(ad->CanDrawUnit());
}

TEST_F(SelfAdTest, FilesThatShowNothing) {
    struct Case {
        const char* name;
        const char* conf;  // nullptr: the file is missing
        bool inited, picturesLoad;
    } cases[] = {
        {"missing", nullptr, false, false},
        {"not an object", "[1, 2]", false, false},
        {"show false", R"({"show": "false", "icon": ["i.png"], "app": [{"portrait_pic": ["p.png"], "priority": 1, "id": "x"}]})", false, true},
        {"pictures missing", R"({"show": "true", "icon": ["i.png"], "app": [{"portrait_pic": ["none.png"], "priority": 1, "id": "x"}]})", true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SdkTestServer http;
        if (c.conf) http.Reply("/remote_config/conf/normal.conf", c.conf);
        http.Reply("/remote_config/icon/i.png", "icon");
        http.Reply("/remote_config/pic/p.png", "picture");
        OndrelSDK::SdkSettings::Get().contentServerUrl = http.Base();
        SelfAd* ad = SelfAd::Instance();
        ad->Init();
        FramesUntil([&] { return ad->read() && QueueIdle(); }, 3);
        EXPECT_EQ(ad->inited, c.inited);
        bool loaded = !ad->selfAdUnitList.empty() && ad->selfAdUnitList[0]->IsLoaded();
        EXPECT_EQ(loaded, c.picturesLoad);
        EXPECT_FALSE(ad->IsShowAd());
        EXPECT_FALSE(ad->CanDrawUnit());  // so "own" never answers loaded
        EXPECT_EQ(ad->GetAvaiableAd("quit").has_value(), c.picturesLoad);
    }
}

// A process killed while it writes a cached picture leaves no file under the cache name: the
// next run downloads the picture again instead of showing a broken one for ever.
TEST_F(SelfAdTest, ACacheWriteCutShortIsNotTakenAsCached) {
    const std::string url = "http://127.0.0.1:1/remote_config/pic/big.png";
    const std::string path = AssetDownloader::CachePathFor(url);
    const std::string bytes(64 * 1024, 'x');
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child may write 4 KiB; the next byte kills it (SIGXFSZ), half-way through the file.
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        OndrelSDK::OndrelUtils::CreateFile(path, bytes);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_FALSE(AssetDownloader::Instance()->IsAssetCached(url));
    EXPECT_EQ(AssetDownloader::Instance()->GetCachedAssetFilePath(url), "");

    // A whole write replaces what the dead one left and appears under the cache name.
    OndrelSDK::OndrelUtils::CreateFile(path, bytes);
    EXPECT_TRUE(AssetDownloader::Instance()->IsAssetCached(url));
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_FALSE(std::filesystem::exists(path + OndrelSDK::OndrelUtils::TEMP_SUFFIX));
}

// The SDK's one weighted draw (ad networks, apps, pictures, icons, placements).
TEST(WeightedDrawTest, RunningTotalsDecideAndWeightsOneToThreeDrawOneInFour) {
    OndrelSDK::WeightedDraw<char> draw;
    EXPECT_FALSE(draw.Draw());
    draw.Add('a', 1);
    draw.Add('z', 0);
    draw.Add('b', 3);
    draw.Add('n', -2);  // counts as 0
    EXPECT_EQ(draw.total(), 4);
    std::string picks;
    for (int r = -1; r <= 4; ++r) picks += draw.Pick(r).value_or('-');
    EXPECT_EQ(picks, "-abbb-");

    engine::Random::Seed(20261225);
    int first = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) first += draw.Draw() == 'a';
    EXPECT_NEAR(first, n / 4, n / 40);
}

// Two apps of a placement file with the largest priority the file can hold.
TEST(WeightedDrawTest, HugeWeightsStopTheTotalAtTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    OndrelSDK::WeightedDraw<char> draw;
    draw.Add('a', 7);
    draw.Add('b', kMax);
    draw.Add('c', kMax);
    EXPECT_EQ(draw.total(), kMax);
    EXPECT_EQ(draw.Pick(6), 'a');
    EXPECT_EQ(draw.Pick(kMax - 1), 'b');
    EXPECT_FALSE(draw.Pick(kMax));
}

}  // namespace

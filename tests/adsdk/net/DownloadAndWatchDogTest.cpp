/*
 * Runs the SDK's network code against a local HTTP server: shared and retried downloads, the file
 * cache, the kill switch, the fallback table and the remote settings. Replies are set on the
 * server first, then a request is started and frames are run until a condition holds, since
 * results arrive only while frames advance. The server's hit counts show how many requests really
 * went out. Failure cases wait for the download queue to become idle, because a failed download
 * never calls back.
 */
#include <fstream>

#include "../SdkFixture.h"
#include "../SdkTestServer.h"
#include "adsdk/AdLogicManager.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/RemoteConfigProvider.h"
#include "adsdk/SdkSettings.h"

using OndrelSDK::AssetDownloader;
using OndrelSDK::WatchDog;

namespace {

// The server is a member, so it outlives the TearDown and SetUp calls made inside the case loops.
// Its replies stay in place there until a case sets a new one for the same path.
class HttpSdkTest : public SdkFixture {
protected:
    SdkTestServer server;
};

TEST_F(HttpSdkTest, SameUrlRequestsShareOneDownload) {
    server.Reply("/a.txt", "alpha");
    auto* d = AssetDownloader::Instance();
    std::vector<std::string> got;
    d->DownloadContent(server.Base() + "/a.txt", 0, 3, [&](const std::string& t) { got.push_back("1:" + t); });
    d->DownloadContent(server.Base() + "/a.txt", 0, 3, [&](const std::string& t) { got.push_back("2:" + t); });
    // Tasks are keyed by the MD5 of the URL, which is how the second request finds the first one
    // and joins it.
    EXPECT_TRUE(d->IsTaskExisted(OndrelSDK::OndrelUtils::Md5Sum(server.Base() + "/a.txt")));
    ASSERT_TRUE(FramesUntil([&] { return got.size() == 2; }));
    // Both callbacks get the text from the single transfer, in the order they were asked for.
    EXPECT_EQ(got, (std::vector<std::string>{"1:alpha", "2:alpha"}));
    EXPECT_EQ(server.Hits("/a.txt"), 1);
    EXPECT_TRUE(QueueIdle());
}

// A request makes one attempt plus its retries. With 2 failures and 3 retries the third attempt
// succeeds, so there are 3 hits and one retry stays unused; with 1 retry both attempts fail,
// giving 2 hits and no callback. "/missing.txt" has no reply at all, so it fails each time without
// FailFirst.
TEST_F(HttpSdkTest, FailedAttemptsAreRetriedUntilRetriesRunOut) {
    struct Case {
        const char* path;
        int failures;
        int retries;
        bool delivered;
        int hits;
    } cases[] = {{"/twice-ok.txt", 2, 3, true, 3}, {"/twice-1.txt", 2, 1, false, 2}, {"/missing.txt", 0, 1, false, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (std::string(c.path) != "/missing.txt") server.Reply(c.path, "body");
        server.FailFirst(c.path, c.failures);
        int calls = 0;
        AssetDownloader::Instance()->DownloadContent(server.Base() + c.path, 0, c.retries,
                                                     [&](const std::string&) { ++calls; });
        ASSERT_TRUE(FramesUntil([&] { return QueueIdle(); }));
        EXPECT_EQ(calls, c.delivered ? 1 : 0);
        EXPECT_EQ(server.Hits(c.path), c.hits);
        // The task is removed after success and after final failure alike; one left behind would
        // catch later requests for the same URL.
        EXPECT_TRUE(AssetDownloader::Instance()->taskDict.empty());
    }
    // A URL that failed for good starts afresh on the next request.
    server.Reply("/missing.txt", "now here");
    std::string got;
    AssetDownloader::Instance()->DownloadContent(server.Base() + "/missing.txt", 0, 0,
                                                 [&](const std::string& t) { got = t; });
    ASSERT_TRUE(FramesUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, "now here");
}

TEST_F(HttpSdkTest, FilesLandInTheCacheNamedByTheUrlsMd5) {
    // The length is given because the body contains a zero byte: built from the bare literal, the
    // string would end after four bytes and the test would not cover binary data.
    std::string body("\x89PNG\0\x01", 6);
    server.Reply("/pic.png", body);
    std::string url = server.Base() + "/pic.png";
    auto* d = AssetDownloader::Instance();
    EXPECT_FALSE(d->IsAssetCached(url));
    // A file that is not cached gives an empty path, not the path it would have later.
    EXPECT_EQ(d->GetCachedAssetFilePath(url), "");
    std::string path;
    d->DownloadFile(url, 2.5f, 1, [&](const std::string& p) { path = p; });
    ASSERT_TRUE(FramesUntil([&] { return !path.empty(); }));
    EXPECT_EQ(path, engine::Paths::persistentDataPath() + "/" + OndrelSDK::OndrelUtils::Md5Sum(url));
    EXPECT_TRUE(d->IsAssetCached(url));
    EXPECT_EQ(d->GetCachedAssetFilePath(url), path);
    // Opened in binary mode so that the bytes compare exactly, including the zero byte.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), body);
}

TEST_F(HttpSdkTest, CallbackMayAskForTheSameUrlAgain) {
    server.Reply("/again.txt", "x");
    std::string url = server.Base() + "/again.txt";
    int calls = 0;
    // The second request is made from inside the first one's callback. It must start a new task
    // and not join the one just finishing, hence two hits. The function object is captured by
    // reference, so the test waits for both calls before it goes out of scope.
    std::function<void(const std::string&)> cb = [&](const std::string&) {
        if (++calls == 1) AssetDownloader::Instance()->DownloadContent(url, 0, 0, cb);
    };
    AssetDownloader::Instance()->DownloadContent(url, 0, 0, cb);
    ASSERT_TRUE(FramesUntil([&] { return calls == 2 && QueueIdle(); }));
    EXPECT_EQ(server.Hits("/again.txt"), 2);
}

// A reply counts only if it is an object with both fields as numbers; extra fields are ignored.
// Anything else, such as "0" as a string or a missing is_teu, leaves the switch uninitialised, and
// isDog stays true, so a bad reply keeps ads off.
TEST_F(HttpSdkTest, WatchDogRepliesDecideTheKillSwitch) {
    struct Case {
        const char* reply;
        bool completes;
        bool isDog;
        bool isTeu;
    } cases[] = {{"{\"is_hit\":0,\"is_teu\":0}", true, false, false},
                 {"{\"is_hit\":1,\"is_teu\":0,\"extra\":\"x\"}", true, true, false},
                 {"{\"is_hit\":0,\"is_teu\":1}", true, false, true},
                 {"{\"is_hit\":\"0\",\"is_teu\":0}", false, true, false},
                 {"{\"is_hit\":0}", false, true, false},
                 {"<html>oops</html>", false, true, false},
                 {"[0,0]", false, true, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The switch asks once per run, so without a fresh SDK the later cases would get the first
        // one's answer.
        TearDown();
        SetUp();
        server.Reply("/watch/cat.php", c.reply);
        OndrelSDK::SdkSettings::Get().contentServerUrl = server.Base();
        WatchDog* dog = WatchDog::Instance();
        int called = 0;
        dog->CheckDog("", [&] { ++called; });
        // Waits for the queue and not for the callback, which four of these cases never reach.
        ASSERT_TRUE(FramesUntil([&] { return QueueIdle(); }));
        EXPECT_EQ(called, c.completes ? 1 : 0);
        EXPECT_EQ(dog->isInit(), c.completes);
        EXPECT_EQ(dog->isDog(), c.isDog);
        EXPECT_EQ(dog->isTeu(), c.isTeu);
    }
}

TEST_F(HttpSdkTest, WatchDogAsksOncePerRunWithBundleAndTime) {
    server.Reply("/watch/cat.php", "{\"is_hit\":0,\"is_teu\":0}");
    // The address ends in a slash here, unlike in the other tests; the request must still arrive
    // at exactly "/watch/cat.php".
    OndrelSDK::SdkSettings::Get().contentServerUrl = server.Base() + "/";
    WatchDog* dog = WatchDog::Instance();
    int called = 0;
    dog->CheckDog("", [&] { ++called; });
    ASSERT_TRUE(FramesUntil([&] { return called == 1; }));
    EXPECT_EQ(server.QueryParam("/watch/cat.php", "req"), engine::Application::identifier());
    EXPECT_EQ(server.QueryParam("/watch/cat.php", "t"), std::to_string(OndrelSDK::OndrelUtils::GetTimeStamp(true)));
    dog->CheckDog("", [&] { ++called; });
    EXPECT_EQ(called, 2);  // at once, without a request
    EXPECT_EQ(server.Hits("/watch/cat.php"), 1);
}

TEST_F(HttpSdkTest, UnreachableWatchDogLeavesAdsOff) {
    // watchDogUrl is a complete address, whereas contentServerUrl is a base to which the path is
    // added. Nothing is expected to listen on port 1, so the connection fails.
    OndrelSDK::SdkSettings::Get().watchDogUrl = "http://127.0.0.1:1/watch/cat.php";
    int called = 0;
    WatchDog::Instance()->CheckDog("", [&] { ++called; });
    ASSERT_TRUE(FramesUntil([&] { return QueueIdle(); }, 20));
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(WatchDog::Instance()->isDog());
}

// With both addresses empty no request may even be tried: the log must show neither a failed
// download nor an unsupported URL. Ads stay off, as they do after a failed request.
TEST_F(HttpSdkTest, WithoutAnAddressTheWatchDogAsksNobody) {
    OndrelSDK::SdkSettings::Get().watchDogUrl.clear();
    OndrelSDK::SdkSettings::Get().contentServerUrl.clear();
    int called = 0;
    WatchDog::Instance()->CheckDog("", [&] { ++called; });
    Frames(30);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(WatchDog::Instance()->isDog());
    EXPECT_FALSE(log.ContainsSubstring("AssetDownloader failed"));
    EXPECT_FALSE(log.ContainsSubstring("Unsupported URL"));
}

// The whole start-up as the game runs it: local settings, kill switch over HTTP, configuration.
TEST_F(HttpSdkTest, StartUpStopsAtABadKillSwitch) {
    // Both rounds have the same provider settings, so the kill switch reply alone decides whether
    // "fb" starts.
    for (const char* reply : {"{\"is_hit\":0,\"is_teu\":0}", "{\"is_hit\":1,\"is_teu\":0}"}) {
        SCOPED_TRACE(reply);
        TearDown();
        SetUp();
        remote->Set("ad_provider", "fb=1");
        remote->Set("ad_opts", "full_on=1;rewardedvideo_on=1");
        server.Reply("/watch/cat.php", reply);
        OndrelSDK::SdkSettings::Get().contentServerUrl = server.Base();
        auto* canvas = engine::GameObject::Create("Canvas");
        OndrelSDK::AdLogicManager::Instance()->InitAds(canvas->transform());
        bool good = std::string(reply).find("\"is_hit\":0") != std::string::npos;
        // With a good reply the configuration follows the switch, so the wait also covers the
        // first announcement. With a bad one the switch's own answer is the last event to wait
        // for.
        ASSERT_TRUE(FramesUntil([&] { return WatchDog::Instance()->isInit() && (!good || !announced.empty()); }));
        // Extra frames give a late or repeated announcement time to appear before the count is
        // checked.
        Frames(30);
        EXPECT_EQ(announced.size(), good ? 1u : 0u);
        EXPECT_EQ(OndrelSDK::AdSdk::Instance()->isAdInited, good);
        if (!good) {
            log.Clear();
            OndrelSDK::AdSdk::Instance()->ShowRewardedVideo();
            OndrelSDK::AdSdk::Instance()->ShowInterstitial();
            // Each refused request still reports a cancel, so a game waiting for the ad's outcome
            // gets an answer.
            EXPECT_EQ(cancels, 2);
            EXPECT_TRUE(log.Contains("[OndrelSDK]:WatchDog is bad state: True"));
            EXPECT_FALSE(OndrelSDK::AdSdk::Instance()->canWatchVideo());
        }
    }
}

// With no provider list from the platform service, the fallback table comes from the server after
// the waiting windows, and from then on answers every key.
TEST_F(HttpSdkTest, FallbackTableAfterTheWaitingWindows) {
    // The table has two rows for ad_provider, and the first is the one used. Its quotes must be
    // removed in parsing, or the provider names would not come out as "fb" and "admob".
    server.Reply("/remote_config/csv/" + engine::Application::identifier() + ".csv",
                 "key,type,value,segment,priority\n"
                 "ad_provider,string,\"fb=1;admob=1\",all,1\n"
                 "ad_provider,string,u3d=1,all,2\n"
                 "ad_opts,string,banner_on=1,all,1\n");
    std::string csvPath = "/remote_config/csv/" + engine::Application::identifier() + ".csv";
    OndrelSDK::SdkSettings::Get().contentServerUrl = server.Base();
    // The platform service does answer this key, but it has no ad_provider, which is what triggers
    // the fallback. The value contradicts the table's banner_on=1, so the last check can tell
    // which source won.
    remote->Set("ad_opts", "banner_on=0");
    // The server has no kill switch reply in this test, so the switch is opened by hand.
    OndrelSDK::WatchDog::Instance()->ForceSetNoDog();
    auto* sdk = OndrelSDK::AdSdk::Instance();
    sdk->InitAds(engine::GameObject::Create("Canvas"));
    Frames(60 * 12);  // four windows of 3 s have passed, the fifth is open: still waiting
    EXPECT_EQ(server.Hits(csvPath), 0);
    ASSERT_TRUE(FramesUntil([&] { return sdk->IsAdConfInited(); }));
    EXPECT_EQ(server.Hits(csvPath), 1);
    EXPECT_TRUE(OndrelSDK::RemoteConfigProvider::isFromCDN);
    EXPECT_EQ(sdk->adConfig->providers, (std::vector<std::string>{"fb", "admob"}));  // first row wins
    EXPECT_TRUE(sdk->adConfig->showBanner());  // the table beats the platform service
}

// The provider asks for the table on every empty read while it is on its way; the reply is still
// parsed once. Tables and text replies from the server are capped.
TEST_F(HttpSdkTest, FallbackTableIsParsedOncePerDownloadAndCapped) {
    // The using declaration makes the fetch callable from the test, which can then repeat it
    // directly without going through reads of empty keys.
    struct Fetcher : OndrelSDK::RemoteConfigProvider {
        using RemoteConfigProvider::FetchFromCDN;
    };
    const std::string csvPath = "/remote_config/csv/" + engine::Application::identifier() + ".csv";
    OndrelSDK::SdkSettings::Get().contentServerUrl = server.Base();
    const std::string header = "key,type,value,segment,priority\n";
    // The line one field short draws one warning from each parse.
    server.Reply(csvPath, header + "short,line,x,all\nad_provider,string,fb=1,all,1\n");
    Fetcher fetcher;
    // No frame runs between these calls, so all 50 fall within one download. If each of them left
    // its own callback, the table would be parsed 50 times and the warning below counted 50 times.
    for (int i = 0; i < 50; ++i) fetcher.FetchFromCDN();
    ASSERT_TRUE(FramesUntil([] { return OndrelSDK::RemoteConfigProvider::isFromCDN; }));
    Frames(5);
    EXPECT_EQ(log.Count("CsvUtil: error parsing line 'short,line,x,all': not enough fields"), 1u);
    EXPECT_EQ(server.Hits(csvPath), 1);

    struct Oversized {
        std::string table;
        std::string logPart;
    };
    std::string manyRows = header;
    // The loop includes the limit itself, so it writes 5001 rows, one too many. At 12 bytes each
    // they make about 60 KB, small enough to pass the size limit and reach the row check.
    for (size_t i = 0; i <= OndrelSDK::RemoteConfigProvider::kMaxTableRows; ++i) manyRows += "k,s,v,all,1\n";
    const Oversized cases[] = {
        {manyRows, "more than 5000 rows"},
        {header + "big,string," + std::string(OndrelSDK::AssetDownloader::kMaxContentBytes, 'v') + ",all,1\n",
         "Response too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logPart);
        // The successful load above left isFromCDN and the table set in static members; without
        // the reset the checks below would see those old values.
        OndrelSDK::RemoteConfigProvider::ResetForTests();
        log.Clear();
        server.Reply(csvPath, c.table);
        fetcher.FetchFromCDN();
        ASSERT_TRUE(FramesUntil([&] { return QueueIdle() && log.ContainsSubstring(c.logPart); }));
        EXPECT_FALSE(OndrelSDK::RemoteConfigProvider::isFromCDN);
        // A refused table leaves nothing behind, not even the rows that came before the limit.
        EXPECT_TRUE(OndrelSDK::RemoteConfigProvider::configs.empty());
    }
}

// Numbers and booleans are turned into text (3 becomes "3", true becomes "true"), while an array
// reads as an empty string. The cut-off JSON and the refused connection leave their services
// without values.
TEST_F(HttpSdkTest, RemoteSettingsFetchedFromTheServer) {
    server.Reply("/remote_settings.json", "{\"ad_provider\":\"fb=1\",\"n\":3,\"flag\":true,\"skip\":[1]}");
    server.Reply("/broken.json", "{\"ad_provider\":");
    int updates = 0;
    // The listener captures a local by reference and the list is global, so it has to be removed
    // before the test ends.
    int id = engine::RemoteSettings::AddUpdateListener([&] { ++updates; });
    engine::HttpRemoteSettings good(server.Base() + "/remote_settings.json");
    engine::HttpRemoteSettings broken(server.Base() + "/broken.json");
    engine::HttpRemoteSettings unreachable("http://127.0.0.1:1/remote_settings.json");
    good.Fetch();
    broken.Fetch();
    unreachable.Fetch();
    ASSERT_TRUE(FramesUntil([&] { return !good.fetching() && !broken.fetching() && !unreachable.fetching(); }, 20));
    // Only the good reply notifies the listeners; a failed fetch ends quietly.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(good.GetString("ad_provider"), "fb=1");
    EXPECT_EQ(good.GetString("n"), "3");
    EXPECT_EQ(good.GetString("flag"), "true");
    EXPECT_EQ(good.GetString("skip"), "");
    EXPECT_EQ(broken.GetString("ad_provider"), "");
    EXPECT_EQ(unreachable.GetString("ad_provider"), "");
    engine::RemoteSettings::RemoveUpdateListener(id);
}

// A service dropped while its fetch is out never sees the reply: a transfer in flight is
// aborted, and a reply already taken in by the same poll (here: another reply's listener drops
// the service) is turned away.
TEST_F(HttpSdkTest, DroppedRemoteSettingsIgnoreTheirReply) {
    server.Reply("/late.json", "{\"k\":\"late\"}");
    int updates = 0;
    int id = engine::RemoteSettings::AddUpdateListener([&] { ++updates; });
    auto inFlight = std::make_unique<engine::HttpRemoteSettings>(server.Base() + "/late.json");
    inFlight->Fetch();
    // One frame puts the request on its way, so that the reset meets a running transfer and not
    // one still waiting to start.
    Frames(1);
    inFlight.reset();
    ASSERT_TRUE(FramesUntil([&] { return engine::WebRequest::activeCount() == 0; }));
    EXPECT_EQ(updates, 0);

    // File replies are both taken in by the first poll, in the order asked.
    testsupport::TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is fetched.
    std::ofstream(dir.path() / "a.json") << "{\"k\":\"a\"}";
    std::ofstream(dir.path() / "b.json") << "{\"k\":\"b\"}";
    auto first = std::make_unique<engine::HttpRemoteSettings>("file://" + dir.str() + "/a.json");
    auto second = std::make_unique<engine::HttpRemoteSettings>("file://" + dir.str() + "/b.json");
    // Runs during the update for the first reply and destroys the second service, whose own reply
    // has been taken in by then. One update in total shows that this reply was dropped.
    int dropper = engine::RemoteSettings::AddUpdateListener([&] { second.reset(); });
    first->Fetch();
    second->Fetch();
    Frames(2);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(first->GetString("k"), "a");
    EXPECT_FALSE(second);
    engine::RemoteSettings::RemoveUpdateListener(dropper);
    engine::RemoteSettings::RemoveUpdateListener(id);
}

}  // namespace

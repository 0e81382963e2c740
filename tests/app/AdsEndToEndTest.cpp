// The game as a phone build against the example content server on 127.0.0.1, with the desktop's
// simulated ad networks, headless with real GL: the library shows the placement card on its
// banner strip; a picture opens with a banner above it; the finished picture is followed by an
// interstitial; a locked picture opens after a video, and in it five hints come from another; the
// analytics file holds each ad event once. The simulated networks answer fast and always fill
// (a settings file of the test). Without a server the same rewards say "video unavailable".
// The pictures go to $POLY_SHOT_DIR when it is set, for a person to look at.
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "ContentServer.h"
#include "adsdk/AdSdk.h"
#include "adsdk/SelfAdInterstitial.h"
#include "app/AppFixture.h"
#include "ads/UIAdPlacement.h"
#include "catalog/DataStatistics.h"
#include "adsdk/SdkSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/platform/ads/SimulatedAdNetworkClient.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/AppTasks.h"
#include "engine/platform/services/DesktopServices.h"
#include "engine/platform/services/RemoteSettings.h"
#include "engine/platform/services/UrlOpener.h"
#include "engine/io/WebRequest.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "puzzle/ItemHint.h"
#include "screens/UIHintFetch.h"
#include "screens/UIPopup.h"
#include "screens/UIScrollRectController.h"
#include "screens/UITipVideoUnavailable.h"
#include "support/SceneControl.h"

namespace {

const std::string kWww = CONTENT_SERVER_WWW;

class AdsEndToEndTest : public e2etest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::Random::Seed(19);
        settingsFile = data.str() + "/fast-ads.json";
        nlohmann::json networks;
        for (const char* n : {"admob", "admob2", "admobbid", "fb", "fb2", "u3d"})
            networks[n] = {{"delay", 0.3}, {"fillRate", 1.0}, {"rewardSeconds", 1.0}};
        std::ofstream(settingsFile) << nlohmann::json{{"adNetworks", networks}}.dump();
        analyticsFile = data.str() + "/analytics.jsonl";
        // The third game of the player: the example configuration shows an interstitial after
        // every third.
        engine::Prefs::SetString(DataStatistics::keyData,
                                 R"({"isRated":false,"playtimes":2,"firstTimestamp":1700000000,"restPolyValue":0.0,"resttPolyName":""})");
    }
    void TearDown() override {
        for (int i = 0; i < 600 && engine::WebRequest::activeCount() > 0; ++i) Frames(1);
        AppTest::TearDown();
        engine::AdNetworkClient::SetFactory(nullptr);
        engine::Analytics::SetOutputFile("");
        engine::RemoteSettings::SetCurrent(nullptr);
        engine::UrlOpener::SetCurrent(nullptr);
        engine::AppTasks::SetCurrent(nullptr);
        engine::Application::SetPlatform(engine::PlatformKind::Other);
        engine::Input::SetTouchSupported(false);
        engine::Settings::Clear();
        if (server) {
            server->Stop();
            serverThread.join();
        }
    }
    void StartServer() {
        server = std::make_unique<ContentServer>(kWww, kWww + "/watch/reply.json");
        const int port = server->Bind(0);
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server->Listen(); });
        while (!server->IsRunning()) std::this_thread::yield();
        base = "http://127.0.0.1:" + std::to_string(port);
    }
    polypuzzle::CommandLine Phone() const {
        polypuzzle::CommandLine cl;
        cl.platform = "android";
        cl.contentServer = base;
        cl.settingsFile = settingsFile;
        cl.analyticsFile = analyticsFile;
        return cl;
    }
    // What the program sets up before its first scene: the settings, the phone's services on the
    // desktop (the simulated networks among them), the SDK's addresses and the analytics file.
    UILibrary* StartAndWaitForTheLibrary(const polypuzzle::CommandLine& cl) {
        engine::Settings::MergeFile(engine::Assets::ResolvePath("settings"));
        engine::Settings::MergeFile(cl.settingsFile);
        if (!cl.contentServer.empty()) engine::Settings::Set("contentServer", cl.contentServer);
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        engine::Input::SetTouchSupported(true);
        engine::DesktopServices::Install();
        engine::SimulatedAdNetworkClient::InstallFactory();
        OndrelSDK::SdkSettings::LoadFromAppSettings();
        engine::Analytics::SetOutputFile(cl.analyticsFile);
        polypuzzle::StartGame(cl);
        EXPECT_TRUE(RunUntil([] { return testsupport::Control() && testsupport::Control()->uiLibrary && testsupport::Control()->uiLibrary->IsShow(); }, 600));
        auto* library = testsupport::Control() ? dynamic_cast<UILibrary*>(testsupport::Control()->uiLibrary) : nullptr;
        if (!library) return nullptr;
        // The thumbnails in.
        EXPECT_TRUE(RunUntil([&] {
            UIPaintImageItem* t = ShortestThumb(library, false);
            return t && t->mImage->gameObject()->activeSelf();
        }, 600));
        Frames(30);
        return library;
    }
    // Frames until `done`, paced a little: the server answers in real time.
    bool Until(const std::function<bool()>& done, int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frames(1);
            if (engine::WebRequest::activeCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("POLY_SHOT_DIR"))
            engine::Screen::ReadPixels().SavePng(std::string(dir) + "/" + name + ".png");
    }

    // The simulated network's canvas on screen ("SimulatedAd <network>" or "SimulatedBanner
    // <network>"), the first live one.
    static engine::GameObject* SimulatedCanvas(const std::string& prefix) {
        for (auto* c : engine::World::Get().FindObjectsOfType<engine::Canvas>()) {
            engine::GameObject* go = c->gameObject();
            if (go->name().rfind(prefix, 0) == 0 && go->activeInHierarchy() && !go->IsDestroyRequested()) return go;
        }
        return nullptr;
    }
    static engine::GameObject* CloseOf(engine::GameObject* ad) {
        for (auto* b : engine::World::Get().FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == "Close" && b->transform()->root() == ad->transform()) return b->gameObject();
        return nullptr;
    }
    // Watches the rewarded video on screen to its end and closes it; returns its network.
    std::string WatchVideo() {
        engine::GameObject* ad = nullptr;
        EXPECT_TRUE(Until([&] { return (ad = SimulatedCanvas("SimulatedAd ")) != nullptr; }, 120)) << "no video showed";
        if (!ad) return "";
        const std::string network = ad->name().substr(std::string("SimulatedAd ").size());
        Shot("rewarded-countdown-" + Size());
        Frames(75);  // the 1 s countdown
        engine::GameObject* close = CloseOf(ad);
        EXPECT_NE(close, nullptr);
        if (close) Tap(CentreOf(close));
        Frames(2);
        EXPECT_EQ(SimulatedCanvas("SimulatedAd "), nullptr) << "the video stayed after its close";
        return network;
    }
    std::string Size() const {
        return std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
    }
    // Every analytics event of the run by id, with the network (or other value) of each.
    std::map<std::string, std::vector<std::string>> Analytics() const {
        std::map<std::string, std::vector<std::string>> ids;
        std::ifstream in(analyticsFile);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            auto value = j.find("value");
            ids[j.at("id").get<std::string>()].push_back(value != j.end() && value->is_string() ? value->get<std::string>() : "");
        }
        return ids;
    }
    // The thumbnail on screen, locked or not, with the fewest pieces (the shortest level file).
    static UIPaintImageItem* ShortestThumb(UILibrary* library, bool locked) {
        UIPaintImageItem* best = nullptr;
        size_t shortest = 0;
        for (const auto& [name, item] : library->imageMap) {
            if ((item->mDataLevelType() == Define::LevelType::video) != locked) continue;
            const glm::vec2 c = CentreOf(item->gameObject());
            if (!item->gameObject()->activeInHierarchy() || c.x < 0 || c.x > engine::Screen::width() || c.y < 200 ||
                c.y > engine::Screen::height() - 200)
                continue;
            const size_t length = engine::Assets::ReadText("Level/json/" + name).size();
            if (!best || length < shortest) {
                best = item;
                shortest = length;
            }
        }
        return best;
    }

    // A locked thumbnail on screen, the library's list scrolled down step by step until one is.
    UIPaintImageItem* LockedOnScreen(UILibrary* library) {
        UIPaintImageItem* locked = ShortestThumb(library, true);
        for (float v = 0.95f; !locked && v >= 0; v -= 0.05f) {
            library->mScroll->SetVerticalNormalizedPosition(v);
            library->mScroll->StopMovement();
            Frames(10);
            locked = ShortestThumb(library, true);
        }
        if (locked) RunUntil([&] { return locked->mImage->gameObject()->activeSelf(); }, 120);
        Frames(10);
        return locked;
    }

    std::unique_ptr<ContentServer> server;
    std::thread serverThread;
    std::string base;
    std::string settingsFile;
    std::string analyticsFile;
};

// The whole road in a phone's portrait window and in a landscape desktop window.
class AdsEveryKindTest : public AdsEndToEndTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    AdsEveryKindTest() { screenSize = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(WindowShapes, AdsEveryKindTest, ::testing::Values(glm::ivec2{720, 1280}, glm::ivec2{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

TEST_P(AdsEveryKindTest, APhoneBuildAgainstTheExampleServerShowsEveryKindOfAd) {
    StartServer();
    UILibrary* library = StartAndWaitForTheLibrary(Phone());
    ASSERT_NE(library, nullptr);
    OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();

    // Every network of the example starts; the placement card takes its place on the banner strip.
    ASSERT_TRUE(Until([&] { return sdk->adList.size() == 6 && sdk->IsVideoReady(); })) << "the networks did not start";
    UIAdPlacement* card = nullptr;
    ASSERT_TRUE(Until([&] {
        for (auto* p : engine::World::Get().FindObjectsOfType<UIAdPlacement>())
            if (p->itemSize == SelfAdPlacementSize::SIZE_CARD && p->mCurrentAsset && p->mImage && p->mImage->texture())
                card = p;
        return card != nullptr;
    })) << "no placement card with its picture";
    {
        const auto& pages = library->mBannerScrollController->GetPages();
        auto at = std::find(pages.begin(), pages.end(), card->transform()->parent());
        ASSERT_NE(at, pages.end()) << "the card is not on the banner strip";
        EXPECT_EQ(at - pages.begin(), 2) << "the example's card_index is 2";
    }
    EXPECT_EQ(SimulatedCanvas("SimulatedBanner "), nullptr) << "the library has no banner";
    library->mBannerScrollController->LocateTargetHorizontalItem(2, 0, true, false);  // the strip moves on to it
    Frames(90);
    Shot("library-card-" + Size());

    // A picture opens, with a banner above it, in the room the game screen leaves at its top.
    UIPaintImageItem* thumb = ShortestThumb(library, false);
    ASSERT_NE(thumb, nullptr);
    ASSERT_TRUE(RunUntil([&] { return thumb->mImage->gameObject()->activeSelf(); }, 120));
    Tap(CentreOf(thumb->gameObject()));
    ASSERT_TRUE(Until([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
    engine::GameObject* banner = nullptr;
    ASSERT_TRUE(Until([&] { return (banner = SimulatedCanvas("SimulatedBanner ")) != nullptr; }, 300)) << "no banner in the game";
    Frames(30);
    {
        glm::vec3 strip[4], back[4];
        static_cast<engine::RectTransform*>(banner->transform()->GetChild(0))->GetWorldCorners(strip);
        engine::GameObject* leave = LeaveButton();
        ASSERT_NE(leave, nullptr);
        static_cast<engine::RectTransform*>(leave->transform())->GetWorldCorners(back);
        EXPECT_FLOAT_EQ(strip[1].y, static_cast<float>(engine::Screen::height())) << "the banner is at the top";
        EXPECT_LE(back[1].y, strip[0].y) << "the banner covers the game's back button";
    }
    Shot("game-banner-" + Size());

    // The finished picture, then an interstitial on the way back to the library.
    ASSERT_TRUE(PlayToTheEnd()) << "the picture was not finished";
    LeaveGame(true);
    engine::GameObject* simulated = nullptr;
    OndrelSDK::SelfAdInterstitial* own = nullptr;
    ASSERT_TRUE(Until([&] {
        simulated = SimulatedCanvas("SimulatedAd ");
        own = engine::World::Get().FindObjectOfType<OndrelSDK::SelfAdInterstitial>();
        return simulated || (own && own->gameObject()->activeInHierarchy());
    }, 300)) << "no interstitial after the third game";
    Frames(20);
    Shot("interstitial-" + Size());
    const std::string interstitialNetwork =
        simulated ? simulated->name().substr(std::string("SimulatedAd ").size()) : std::string("own");
    if (simulated) {
        ASSERT_NE(CloseOf(simulated), nullptr);
        Tap(CentreOf(CloseOf(simulated)));
        ASSERT_TRUE(Until([&] { return SimulatedCanvas("SimulatedAd ") == nullptr; }, 60));
    } else {
        ASSERT_NE(own->uiCloseBtn.Get(), nullptr);
        Tap(CentreOf(own->uiCloseBtn->gameObject()));
        ASSERT_TRUE(Until([&] { return !own || !own->gameObject()->activeInHierarchy(); }, 120));
    }
    ASSERT_TRUE(Until([&] { return library->IsShow(); }, 600));

    // A locked picture: its video, the unlock pop-up, then the picture.
    UIPaintImageItem* locked = LockedOnScreen(library);
    ASSERT_NE(locked, nullptr) << "the catalogue has no picture behind a video";
    const std::string lockedName = locked->mDataLevelName();
    ASSERT_TRUE(Until([&] { return sdk->IsVideoReady(); }, 600));
    Frames(30);
    Tap(CentreOf(locked->gameObject()));
    const std::string unlockNetwork = WatchVideo();
    ASSERT_TRUE(Until([] { return testsupport::Control()->uiUnlock != nullptr; }, 120)) << "no unlock pop-up after the video";
    testsupport::Control()->uiUnlock->ClickOK();
    ASSERT_TRUE(Until([&] { return testsupport::Control()->mCurrentDataLevel && testsupport::Control()->mCurrentDataLevel->fileName == lockedName; },
                      600))
        << "the unlocked picture did not open";

    // Five more hints for a rewarded video.
    const int hints = ItemHint::Instance()->getCount();
    ASSERT_TRUE(Until([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
    Frames(60);
    testsupport::Control()->ShowHintFetch();
    Frames(30);
    ASSERT_TRUE(testsupport::Control()->uiHintFetch != nullptr);
    testsupport::Control()->uiHintFetch->ClickWatch();
    const std::string hintNetwork = WatchVideo();
    ASSERT_TRUE(Until([&] { return ItemHint::Instance()->getCount() == hints + 5; }, 60)) << "no hints for the video";
    if (testsupport::Control()->uiHintReward) testsupport::Control()->uiHintReward->Close(false);

    // Each ad event once in the analytics file: two videos, one interstitial.
    auto events = Analytics();
    EXPECT_EQ(events["ad_rewardvideo_open"], (std::vector<std::string>{unlockNetwork, hintNetwork}));
    EXPECT_EQ(events["ad_rewardvideo_finish"], (std::vector<std::string>{unlockNetwork, hintNetwork}));
    EXPECT_EQ(events["ad_interstitial_open"], std::vector<std::string>{interstitialNetwork});
    for (const char* id : {"ad_banner_loaded", "ad_interstitial_loaded", "ad_rewardvideo_loaded"})
        EXPECT_FALSE(events[id].empty()) << id;
}

TEST_F(AdsEndToEndTest, WithoutAServerARewardSaysTheVideoIsUnavailable) {
    polypuzzle::CommandLine cl = Phone();
    cl.contentServer.clear();
    UILibrary* library = StartAndWaitForTheLibrary(cl);
    ASSERT_NE(library, nullptr);
    UIPaintImageItem* locked = LockedOnScreen(library);
    ASSERT_NE(locked, nullptr);
    Tap(CentreOf(locked->gameObject()));
    ASSERT_TRUE(Until([] { return testsupport::Control()->uiVideoUnavailable != nullptr; }, 60)) << "the locked picture said nothing";
    EXPECT_EQ(SimulatedCanvas("SimulatedAd "), nullptr);
    EXPECT_FALSE(testsupport::Control()->mCurrentDataLevel) << "the locked picture opened without a video";
    EXPECT_EQ(locked->mDataLevelType(), Define::LevelType::video);
    Shot("video-unavailable-" + Size());
    testsupport::Control()->uiVideoUnavailable->ClickOK();
    Frames(30);

    // The hints of a game the same way.
    library->mScroll->SetVerticalNormalizedPosition(1);
    library->mScroll->StopMovement();
    Frames(60);
    UIPaintImageItem* thumb = ShortestThumb(library, false);
    ASSERT_NE(thumb, nullptr);
    Tap(CentreOf(thumb->gameObject()));
    ASSERT_TRUE(Until([] { return testsupport::Control()->uiGame && testsupport::Control()->uiGame->IsShow(); }, 600));
    Frames(60);
    const int hints = ItemHint::Instance()->getCount();
    testsupport::Control()->ShowHintFetch();
    Frames(30);
    testsupport::Control()->uiHintFetch->ClickWatch();
    ASSERT_TRUE(Until([] { return testsupport::Control()->uiVideoUnavailable != nullptr; }, 60)) << "the hints said nothing";
    EXPECT_EQ(ItemHint::Instance()->getCount(), hints);
    auto events = Analytics();
    EXPECT_TRUE(events["ad_rewardvideo_open"].empty());
}

}  // namespace

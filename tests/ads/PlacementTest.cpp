// The in-house ad cards: the placement file from a real server on 127.0.0.1, pictures in the
// cache, the card's picture, its store link and what it reports.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../adsdk/SdkTestServer.h"
#include "AdInitFixture.h"
#include "ads/SelfAdPlacement.h"
#include "ads/UIAdPlacement.h"
#include "common/Messenger.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "support/RecordingUrlOpener.h"

using Strings = std::vector<std::string>;

// Tests call ServeFile first, then Start, then wait with Until, because the server answers from
// its own thread in real time while the game only moves on when frames are run. The two counters
// and the opener collect what the placement reports and opens.
class PlacementTest : public AdInitFixture {
protected:
    void SetUp() override {
        AdInitFixture::SetUp();
        // The raw pointer is taken before ownership moves to UrlOpener, and it is good only until
        // TearDown puts nullptr in its place.
        auto o = std::make_unique<engine::RecordingUrlOpener>();
        opener = o.get();
        engine::UrlOpener::SetCurrent(std::move(o));
        // Builds a card in code: the two fields the tests look at, mRectTransform and mImage, are
        // filled in by hand here.
        engine::Templates::Register(UIAdPlacement::TEMPLATE, [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create<engine::RectTransform>("UIAdPlacement", parent);
            auto* card = go->AddComponent<UIAdPlacement>();
            card->mRectTransform = static_cast<engine::RectTransform*>(go->transform());
            card->mImage = go->AddComponent<engine::RawImage>();
            return go;
        });
        // A genuinely encoded 4x4 PNG, so that the card ends up with a decoded texture; the same
        // bytes serve all three paths.
        const auto png = engine::Image(4, 4, {10, 200, 90, 255}).EncodePng();
        const std::string bytes(png.begin(), png.end());
        // Registered with a plain space: the HTTP library decodes the request path before the
        // lookup, so a request for "card%201.png" lands here.
        server.Reply("/ondrel/com.example.garden/card 1.png", bytes);
        server.Reply("/ondrel/com.example.garden/item.png", bytes);
        server.Reply("/ondrel/com.example.sea/item.png", bytes);
        // The port is picked when the server starts, so the address is known only now and must be
        // set before Start.
        OndrelSDK::SdkSettings::Get().contentServerUrl = server.Base();
        Messenger::AddListener(SelfAdPlacement::AD_PLACEMENT_READY, Callback<>([this] { ++ready; }));
        Messenger::AddListener(SelfAdPlacement::AD_PLACEMENT_FILE_NOT_FOUND,
                               Callback<UIAdPlacement*>([this](UIAdPlacement*) { ++notFound; }));
    }
    void TearDown() override {
        // The listeners from SetUp capture this fixture, so they have to go before it does.
        Messenger::Cleanup();
        engine::UrlOpener::SetCurrent(nullptr);
        AdInitFixture::TearDown();
    }
    // The apps argument is the finished inside of the "adunits" array, so several App results are
    // joined with a comma by the caller. The show value goes in as a JSON string, not as a
    // boolean.
    void ServeFile(const std::string& apps, const std::string& show = "true") {
        server.Reply(SelfAdPlacement::CONF_PATH, R"({"show":")" + show + R"(","adunits":[)" + apps + "]}");
    }
    // The pics argument is raw JSON, a map from a size such as "400x400" to a list of file names,
    // and is pasted in without quotes.
    static std::string App(const std::string& id, const std::string& pics, int priority = 1) {
        return R"({"pics":)" + pics + R"(,"url":"market://details?id=)" + id + R"(","priority":)" +
               std::to_string(priority) + R"(,"id":")" + id + R"(","title":"t","desc":"d"})";
    }
    // Passes opts on as the remote value "own_n_opts" and returns without waiting for the
    // placement file, so a test that needs its contents has to wait for ready.
    SelfAdPlacement* Start(const std::string& opts) {
        auto values = Networks("admob=1");
        values["own_n_opts"] = opts;
        StartAdInit(values);
        return SelfAdPlacement::Instance();
    }
    template <class F>
    bool Until(F done) {
        // The limit is ten real seconds, not game time. The condition is asked once more after the
        // loop, so one that came true in the last frame still counts.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && !done()) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // An empty list gives false; otherwise the loops would find nothing unloaded and a wait could
    // end before the file was read.
    bool AllLoaded(SelfAdPlacement* p) {
        for (auto& app : p->selfAdPlacementUnitList)
            for (auto& a : app->assets)
                if (!a->isLoaded) return false;
        return !p->selfAdPlacementUnitList.empty();
    }

    SdkTestServer server;
    engine::RecordingUrlOpener* opener = nullptr;
    int ready = 0;
    int notFound = 0;
};

TEST_F(PlacementTest, TheFileNamesTheAppsAndTheirPicturesWhichLoadEscaped) {
    ServeFile(App(engine::Application::identifier(), R"({"400x400":["item.png"]})") + "," +
              App("com.example.garden", R"({"550x300":["card 1.png"],"400x400":["item.png"]})"));
    auto* p = Start("exe=1;card_index=1;item_step=12");
    ASSERT_TRUE(Until([&] { return ready > 0; }));
    EXPECT_TRUE(p->inited);
    EXPECT_EQ(p->cardIndex, 1);
    EXPECT_EQ(p->itemStep, 12);
    ASSERT_EQ(p->selfAdPlacementUnitList.size(), 1u) << "this app itself is left out";
    EXPECT_EQ(p->mConfUrl, server.Base() + SelfAdPlacement::CONF_PATH);
    ASSERT_TRUE(Until([&] { return AllLoaded(p); }));
    EXPECT_EQ(server.Hits("/ondrel/com.example.garden/card 1.png"), 1) << "the name went out escaped";
    // The slashes inside the id become %2F, so "a/../b" stays a single path segment and cannot
    // climb out of its folder.
    EXPECT_EQ(SelfAdPlacement::PictureUrl("http://h/ondrel", "a/../b", "x y.png"), "http://h/ondrel/a%2F..%2Fb/x%20y.png");
}

// "two" leaves cardIndex at -1, while the item step after it is still read and the placement still
// gets ready.
TEST_F(PlacementTest, IndexesThatAreNoNumbersLeaveOnlyThatKindOfCardOut) {
    ServeFile(App("com.example.garden", R"({"400x400":["item.png"]})"));
    auto* p = Start("exe=1;card_index=two;item_step=3");
    ASSERT_TRUE(Until([&] { return ready > 0; }));
    EXPECT_EQ(p->cardIndex, -1);
    EXPECT_EQ(p->itemStep, 3);
    EXPECT_TRUE(p->inited);
}

TEST_F(PlacementTest, WithoutExeNothingIsFetched) {
    ServeFile(App("com.example.garden", R"({"400x400":["item.png"]})"));
    Start("card_index=1");
    // Thirty frames give an unwanted request time to go out before the hits are counted.
    Frames(30);
    EXPECT_EQ(server.Hits(SelfAdPlacement::CONF_PATH), 0);
    EXPECT_FALSE(SelfAdPlacement::Instance()->inited);
}

TEST_F(PlacementTest, AFileOfOnlyThisAppIsNeverReady) {
    ServeFile(App(engine::Application::identifier(), R"({"400x400":["item.png"]})"));
    Start("exe=1");
    // The server counts a hit before it answers, so the frames that follow are needed for the
    // reply to arrive and be handled.
    ASSERT_TRUE(Until([&] { return server.Hits(SelfAdPlacement::CONF_PATH) > 0; }));
    Frames(30);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(SelfAdPlacement::Instance()->inited);
}

// The first app has a picture for both sizes, the second only an item picture; the item and the
// banner card are both made from the first.
TEST_F(PlacementTest, AnItemCardShowsOpensTheStoreAndMovesOnACardKeepsItsPicture) {
    ServeFile(App("com.example.garden", R"({"550x300":["card 1.png"],"400x400":["item.png"]})") + "," +
              App("com.example.sea", R"({"400x400":["item.png"]})"));
    auto* p = Start("exe=1;card_index=0;item_step=6");
    ASSERT_TRUE(Until([&] { return ready > 0 && AllLoaded(p); }));
    auto* parent = engine::GameObject::Create<engine::RectTransform>("Grid");
    auto garden = p->selfAdPlacementUnitList[0];
    UIAdPlacement* item = UIAdPlacement::Create(parent->transform(), SelfAdPlacementSize::SIZE_ITEM, garden, nullptr);
    // The picture is not asserted straight after Create; the test waits until the card has chosen
    // its asset.
    ASSERT_TRUE(Until([&] { return item->mCurrentAsset.has_value(); }));
    EXPECT_EQ(item->mRectTransform->sizeDelta(), glm::vec2(310, 310));
    EXPECT_EQ(AnalyticsIds().back(), "ad_native_show:item.png_com.example.garden");
    EXPECT_EQ(item->mImage->texture()->filter(), engine::TextureFilter::Point);

    int clicks = 0;
    item->mClickCallback = [&clicks] { ++clicks; };
    item->OnClick();
    ASSERT_EQ(opener->opened.size(), 1u);
    // The referrer is itself a query string, so its separators are escaped: decoded, it reads
    // utm_source=<app id>&utm_campaign=native,placement. Left plain, its "&" would end the
    // referrer parameter early.
    EXPECT_EQ(opener->opened[0], "market://details?id=com.example.garden&referrer=utm_source%3D" +
                                     engine::Application::identifier() + "%26utm_campaign%3Dnative%2Cplacement");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(analytics->events.back().id, "ad_native_click");
    EXPECT_EQ(analytics->events.back().value, "item.png_com.example.garden");

    UIAdPlacement* card = UIAdPlacement::Create(parent->transform(), SelfAdPlacementSize::SIZE_CARD, garden, nullptr);
    ASSERT_TRUE(Until([&] { return card->mCurrentAsset.has_value(); }));
    // Kept for comparison: the same texture must still be there after the click and five more
    // frames.
    auto picture = card->mImage->texture();
    card->OnClick();
    Frames(5);
    EXPECT_EQ(card->mImage->texture(), picture) << "a banner card keeps its picture";
}

// The only app offers a 400x400 picture and nothing for the banner size.
TEST_F(PlacementTest, ACardWithoutAPictureHidesItself) {
    ServeFile(App("com.example.garden", R"({"400x400":["item.png"]})"));
    auto* p = Start("exe=1;item_step=6");
    ASSERT_TRUE(Until([&] { return ready > 0 && AllLoaded(p); }));
    auto* parent = engine::GameObject::Create<engine::RectTransform>("Strip");
    UIAdPlacement* card = UIAdPlacement::Create(parent->transform(), SelfAdPlacementSize::SIZE_CARD,
                                                p->selfAdPlacementUnitList[0], nullptr);
    // No frame runs between Create and this check, so the report comes from within Create itself.
    EXPECT_EQ(notFound, 1);
    EXPECT_FALSE(card->gameObject()->activeSelf());
}

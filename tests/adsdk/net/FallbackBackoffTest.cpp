// The fallback table when nothing answers: the SDK keeps asking for it, but less and less often,
// and coming back from the background asks again at once.
#include <cmath>

#include "../SdkFixture.h"
#include "../SdkTestServer.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/RemoteConfigProvider.h"
#include "adsdk/RetryBackoff.h"

using OndrelSDK::RemoteConfigProvider;
using OndrelSDK::RetryBackoff;

namespace {

TEST(RetryBackoffTest, WaitsDoubleFromFiveSecondsUpToFiveMinutesAndResetStartsOver) {
    struct Case {
        int failures;
        double wait;
    } cases[] = {{0, 5}, {1, 5}, {2, 10}, {3, 20}, {4, 40}, {6, 160}, {7, 300}, {40, 300}, {1 << 30, 300}};
    for (auto& c : cases) EXPECT_DOUBLE_EQ(RetryBackoff::DelayAfter(c.failures), c.wait) << c.failures;

    RetryBackoff b;
    EXPECT_TRUE(b.Due(0));
    b.Started(100);
    EXPECT_FALSE(b.Due(104.9));
    EXPECT_TRUE(b.Due(105));
    b.Started(105);
    EXPECT_FALSE(b.Due(114.9));
    EXPECT_TRUE(b.Due(115));
    b.Reset();
    EXPECT_TRUE(b.Due(115));
    b.Started(115);
    EXPECT_EQ(b.attempts(), 1);
    EXPECT_DOUBLE_EQ(b.nextAt(), 120);
}

class FallbackBackoffTest : public SdkFixture {
protected:
    // Frames on the virtual clock until `until` seconds of play time; while a request is out the
    // frame waits for it in real time, so the virtual clock does not run ahead of the server.
    void RunUntilPlayTime(double until) {
        const std::string key = OndrelSDK::OndrelUtils::Md5Sum(RemoteConfigProvider::RemoteConfigUrl());
        while (engine::Time::time() < until) {
            const bool pending = OndrelSDK::AssetDownloader::Instance()->IsTaskExisted(key);
            if (pending && !wasPending) starts.push_back(engine::Time::time());
            wasPending = pending;
            for (int i = 0; i < 2000 && engine::WebRequest::activeCount() > 0; ++i) {
                engine::WebRequest::PollAll();
                if (engine::WebRequest::activeCount() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            Frames(1);
        }
    }

    SdkTestServer server;  // knows no table: every request for it answers 404
    std::vector<double> starts;
    bool wasPending = false;
};

TEST_F(FallbackBackoffTest, ATableThatDoesNotComeIsAskedForLessAndLessOften) {
    OndrelSDK::SdkSettings::Get().remoteConfigCsvUrl = server.Base() + "/csv/";
    const std::string path = "/csv/" + engine::Application::identifier() + ".csv";
    OndrelSDK::WatchDog::Instance()->ForceSetNoDog();
    OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();
    canvas = engine::GameObject::Create("Canvas");
    sdk->InitAds(canvas);

    // The fifth waiting window for the remote settings opens after four of 3 s, and the read
    // after it asks for the table; after each failed download the next one waits 5, 10, 20, 40 s.
    RunUntilPlayTime(100);
    ASSERT_EQ(starts.size(), 5u) << "a refusing server was asked " << server.Hits(path) << " times";
    EXPECT_NEAR(starts[0], 12.5, 0.3);
    const double gaps[] = {5, 10, 20, 40};
    for (size_t i = 0; i < 4; ++i) {
        const double gap = starts[i + 1] - starts[i];
        EXPECT_GE(gap, gaps[i]) << i;
        EXPECT_LT(gap, gaps[i] + 0.5) << i;
    }
    // Each download is the first request and its three retries.
    EXPECT_EQ(server.Hits(path), 4 * 5);
    EXPECT_FALSE(sdk->IsAdConfInited());

    // Back from the background: asked again at the next read, then 5 s later.
    sdk->OnPause();
    sdk->OnResume();
    const double resumedAt = engine::Time::time();
    RunUntilPlayTime(resumedAt + 6);
    ASSERT_EQ(starts.size(), 7u);
    EXPECT_LT(starts[5] - resumedAt, 0.3);
    EXPECT_NEAR(starts[6] - starts[5], 5, 0.5);
    EXPECT_EQ(server.Hits(path), 4 * 7);

    // The table arrives: the SDK reads it and stops asking.
    server.Reply(path, "key,type,value,segment,priority\nad_provider,string,admob=1,all,1\n");
    RunUntilPlayTime(engine::Time::time() + 11);
    EXPECT_TRUE(RemoteConfigProvider::isFromCDN);
    EXPECT_TRUE(sdk->IsAdConfInited());
    const int hits = server.Hits(path);
    RunUntilPlayTime(engine::Time::time() + 30);
    EXPECT_EQ(server.Hits(path), hits);
}

}  // namespace

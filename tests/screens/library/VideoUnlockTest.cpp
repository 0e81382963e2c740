// A locked picture unlocked by a rewarded video through the SDK: the SDK started on scripted
// remote settings with one scripted network whose video the test loads and finishes.
#include <gtest/gtest.h>

#include "adsdk/SdkFixture.h"
#include "engine/core/Application.h"
#include "engine/platform/services/RemoteSettings.h"
#include "screens/library/LibraryFixture.h"
#include "support/ScriptedRemoteSettings.h"

namespace {

// Runs the ad SDK on top of the library fixture and keeps hold of the adapter built from its init
// message, so the test decides when a video is ready, rewarded or closed. SetUp puts the settings
// and the listener in place before InitAds, and TearDown clears both before the library goes. The
// test taps thumbnails and counts click callbacks to tell an opened picture from a locked one.
class VideoUnlockTest : public librarytest::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        auto settings = std::make_unique<engine::ScriptedRemoteSettings>();
        for (const auto& [k, v] : std::map<std::string, std::string>{
                 {"ad_provider", "admob=1"},
                 {"ad_opts", "banner_on=0;full_on=0;rewardedvideo_on=1"},
                 {"full_opts_extra", "times=3;video_cap=5;video_menu=10;delay=0;rewardedvideo=1"},
                 {"video_opts", "admob_v=1"},
                 {"admob_ids", "admob_v=v1;app_key=k1"}})
            settings->Set(k, v);
        engine::RemoteSettings::SetCurrent(std::move(settings));
        // Subscribed before InitAds because the adapter is created only in this callback;
        // announcements for other networks are ignored.
        OndrelSDK::PubSub::AddListener(
            OndrelSDK::AdSdk::MESSAGE_ADSDK_INIT, OndrelSDK::Action<OndrelSDK::AdInitObject>([this](OndrelSDK::AdInitObject init) {
                if (init.adName != "admob") return;
                admob = std::make_shared<ScriptedAdapter>(init.adName);
                admob->Init(init.canvasGo, init.adConfig, init.gdprConsent, init.OnAdEvent);
                OndrelSDK::AdSdk::Instance()->SetAdList(admob);
            }));
        OndrelSDK::WatchDog::Instance()->ForceSetNoDog();
        OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();
        sdk->InitAds(engine::GameObject::Create("AdCanvas"));
        // Start-up is given up to 120 frames, so one that never completes ends in the assertion
        // below instead of a hang.
        for (int i = 0; i < 120 && !sdk->IsAdConfInited(); ++i) Frames(1);
        Frames(3);
        ASSERT_NE(admob, nullptr) << "the network was not announced";
    }
    void TearDown() override {
        // The listener captured `this`, so it must not outlive the fixture.
        OndrelSDK::PubSub::Cleanup();
        engine::RemoteSettings::SetCurrent(nullptr);
        LibraryFixture::TearDown();
    }
    std::shared_ptr<ScriptedAdapter> admob;
};

TEST_F(VideoUnlockTest, TheRewardOpensTheUnlockPopUpAndItsCloseOpensThePicture) {
    Catalogue(2, /*video*/ {0});
    Build();
    Frames(3);
    UIPaintImageItem* locked = Thumb(library()->mScroll, 0);
    int opened = 0;
    locked->SetClickCallback([&](UIPaintImageItem*) { ++opened; });
    admob->videoReady = true;

    Click(CenterOf(locked->gameObject()));
    EXPECT_EQ(admob->videoShows, 1);
    EXPECT_TRUE(control->uiUnlock == nullptr);  // not before the reward
    admob->FinishVideo();
    Frames(2);
    ASSERT_TRUE(control->uiUnlock != nullptr);
    EXPECT_EQ(opened, 0);
    // The reward alone left the count at 0; closing the pop-up is what takes it to 1.
    control->uiUnlock->ClickOK();
    Frames(30);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(locked->mDataLevelType(), Define::LevelType::normal);
    EXPECT_FALSE(locked->mVideo->activeSelf());

    // A video closed before its reward leaves the picture locked.
    control->mCurrentDataLevel.reset();
    UIPaintImageItem* other = Thumb(library()->mScroll, 1);
    other->SetDataLevelType(Define::LevelType::video);
    other->SetClickCallback([&](UIPaintImageItem*) { ++opened; });
    Click(CenterOf(other->gameObject()));
    // The count runs on from the first half: one show there plus this one.
    EXPECT_EQ(admob->videoShows, 2);
    // Sent without FinishVideo, so the close arrives with no reward before it.
    admob->SafeCallback(OndrelSDK::AdBase::AdEvent::rewardvideo_closed);
    Frames(30);
    // The wait is as long as the one that opened the first picture, so a late unlock would be
    // noticed here.
    EXPECT_TRUE(control->uiUnlock == nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(other->mDataLevelType(), Define::LevelType::video);
}

}  // namespace

// Effects through the sound pool on the silent device, which keeps time on the frame clock: a sound
// "plays" for exactly its length, so player reuse and the native first-play delay can be checked.
#include <gtest/gtest.h>

#include <cstdlib>

#include "adsdk/AdSdk.h"
#include "catalog/DataSetting.h"
#include "engine/audio/AudioDecode.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "puzzle/AudioSourcePool.h"
#include "puzzle/Speaker.h"
#include "RecordsFixture.h"

namespace {

// Plays effects and music through AudioSourcePool and Speaker and reads the result from the
// players and the audio device. The fixture opens the silent device after the base world is up,
// and sound time moves on as the tests step frames. The pool has two ways to play: ordinary
// players in mAudioSourceList, and on Android native players kept in cachedAudios. The last test
// in the file stands outside this fixture and opens the SDL device itself.
class SoundTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        engine::AudioDevice::OpenSilent();
    }
    void TearDown() override {
        // The platform is global and one test switches it to Android. Resetting it here also
        // covers a test that stopped early at a failed ASSERT.
        engine::Application::SetPlatform(engine::PlatformKind::Other);
        RecordsTest::TearDown();
        // The device closes last, so it is still open while the base class takes the world down.
        engine::AudioDevice::Close();
    }
    AudioSourcePool* Pool() {
        auto* pool = AudioSourcePool::Instance();
        // The folder is put in front of the bare file name: "NoSuch.wav" is looked up as
        // "Sound/NoSuch.wav".
        pool->defaultPath = "Sound/";
        return pool;
    }
    // Frames until nothing sounds; fails rather than spinning forever.
    void UntilSilent() {
        for (int i = 0; i < 1000 && engine::AudioDevice::PlayingCount() > 0; ++i) Frames(1);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // and reports its own checks as well.
        ASSERT_EQ(engine::AudioDevice::PlayingCount(), 0);
    }
};

TEST_F(SoundTest, ShippedSoundsDecodeWithTheirLengths) {
    for (const char* name : {"Match.wav", "Complete.wav", "Fireworks.wav", "se_btnclick", "Btn_tap.wav"}) {
        // "se_btnclick" is passed without an extension, yet it must still be found and its bytes
        // must read as WAV.
        auto bytes = engine::Files::ReadBytes(engine::Assets::ResolvePath(std::string("Sound/") + name, {""}));
        auto length = engine::audio_decode::WavLength(bytes);
        ASSERT_TRUE(length) << name;
        EXPECT_GT(*length, 0.02f) << name;
        EXPECT_LT(*length, 3.0f) << name;
    }
    auto music = engine::Files::ReadBytes(engine::Assets::ResolvePath("Sound/Background01.mp3", {""}));
    EXPECT_EQ(engine::audio_decode::Detect(music), engine::audio_decode::Format::Mp3);
    auto length = engine::audio_decode::Mp3Length(music);
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 32.0f, 0.2f);
    // These twelve bytes are neither WAV nor MP3. Such a clip is refused with an exception when it
    // is made, not later when it is played.
    EXPECT_THROW(engine::AudioClip::FromBytes("junk", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), engine::AudioError);
}

TEST_F(SoundTest, WithTheSoundSettingOffNothingPlaysAndNoPlayerIsMade) {
    DataSetting::Instance()->SetGameSound(false);
    Pool()->PlaySound("Match.wav");
    Speaker::Instance()->PlayBtnClickAudio();
    Frames(3);
    // Players are made on demand, so an empty list shows that the setting was checked before a
    // player was created.
    EXPECT_TRUE(Pool()->mAudioSourceList.empty());
    EXPECT_EQ(engine::AudioDevice::PlayingCount(), 0);
}

TEST_F(SoundTest, OverlappingEffectsUseTwoPlayersAndALaterOneReusesTheFirst) {
    Pool()->PlaySound("Match.wav");
    Pool()->PlaySound("Complete.wav");
    Frames(2);  // the files are read on the next poll
    // The second sound starts while the first is still playing, so it cannot take over that player
    // and gets its own.
    ASSERT_EQ(Pool()->mAudioSourceList.size(), 2u);
    EXPECT_TRUE(Pool()->mAudioSourceList[0]->isPlaying());
    EXPECT_TRUE(Pool()->mAudioSourceList[1]->isPlaying());
    UntilSilent();
    Pool()->PlaySound("Fireworks.wav");
    Frames(2);
    // Both players are idle by now. The size staying at 2 shows that no third one was made, and
    // the next two checks show that the first idle player in the list is taken.
    ASSERT_EQ(Pool()->mAudioSourceList.size(), 2u);
    EXPECT_TRUE(Pool()->mAudioSourceList[0]->isPlaying());
    EXPECT_FALSE(Pool()->mAudioSourceList[1]->isPlaying());
}

TEST_F(SoundTest, AMissingSoundIsLoggedAndPlaysNothing) {
    Pool()->PlaySound("NoSuch.wav");
    Frames(2);
    EXPECT_TRUE(log.Contains("mosalo: sound not found Sound/NoSuch.wav"));
    // The missing file is noticed before a player is made for it, so a wrong name leaves no idle
    // player behind.
    EXPECT_TRUE(Pool()->mAudioSourceList.empty());
}

TEST_F(SoundTest, OnAndroidTheFirstPlayOfAFileStartsAfterATenthOfASecond) {
    // The platform is set before this test first asks for the pool, which then has an audioManager
    // and plays through native players.
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    AudioSourcePool* pool = Pool();
    ASSERT_TRUE(pool->audioManager);
    const double asked = engine::Time::time();
    pool->PlaySound("Match.wav");
    ASSERT_EQ(pool->cachedAudios.size(), 1u);
    engine::NativeAudioPlayer* player = pool->cachedAudios.begin()->second;
    // -1 means not started yet. If the sound never starts within 30 frames, the value stays
    // negative and the ASSERT after the loop fails.
    double started = -1;
    for (int i = 0; i < 30 && started < 0; ++i) {
        EXPECT_FALSE(player->isPlaying());
        Frames(1);
        if (player->isPlaying()) started = engine::Time::time();
    }
    ASSERT_GE(started, 0);
    // The start can only be seen at a frame boundary, so it may show up slightly late: up to 0.05
    // seconds over the delay is accepted. The 1e-4 below it allows for rounding in the added-up
    // frame times.
    EXPECT_GE(started - asked, AudioSourcePool::NATIVE_FIRST_PLAY_DELAY - 1e-4);
    EXPECT_LT(started - asked, AudioSourcePool::NATIVE_FIRST_PLAY_DELAY + 0.05);

    UntilSilent();
    pool->PlaySound("Match.wav");  // cached: at once, on the same player
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(pool->cachedAudios.size(), 1u);
    // The ordinary player list stays empty, as both plays went through the cached native player.
    EXPECT_TRUE(pool->mAudioSourceList.empty());
}

TEST_F(SoundTest, SpeakerFollowsTheMusicSetting) {
    DataSetting::Instance()->SetMusic(true);
    Speaker* speaker = Speaker::Instance();
    speaker->mMusicPlay = engine::AudioClip::LoadFile(engine::Assets::ResolvePath("Sound/Background01.mp3", {""}));
    speaker->PlayMusicPlay();
    EXPECT_TRUE(speaker->mMusic->isPlaying());
    Frames(120);
    EXPECT_TRUE(speaker->mMusic->isPlaying());  // the music loops
    EXPECT_FALSE(OndrelSDK::AdSdk::Instance()->mute);
    // Switching the music off here does two things: it stops the source and mutes the ad SDK, so
    // ads fall silent with the game.
    speaker->SetGameMusic(false);
    EXPECT_FALSE(speaker->mMusic->isPlaying());
    EXPECT_TRUE(OndrelSDK::AdSdk::Instance()->mute);
}

}  // namespace

namespace {

// The real mixer path, on SDL's dummy output (no speakers needed): WAV and MP3 decode through
// SDL_mixer and play on mixer channels.
TEST(SoundDevice, MixerDecodesAndPlaysThroughSdl) {
    // SDL picks its driver when audio is initialised, so the variable has to be set before
    // OpenSystem. The last argument replaces a value that is already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!engine::AudioDevice::OpenSystem()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    ASSERT_FALSE(engine::AudioDevice::IsSilent());
    auto effect = engine::AudioClip::LoadFile(engine::Assets::ResolvePath("Sound/Match.wav", {""}));
    auto music = engine::AudioClip::LoadFile(engine::Assets::ResolvePath("Sound/Background01.mp3", {""}));
    EXPECT_NE(effect->deviceData(), nullptr);
    ASSERT_NE(music->deviceData(), nullptr);
    EXPECT_NEAR(music->length(), 32.0f, 0.2f);
    auto voice = engine::AudioDevice::Start(*music, true, 0.5f);
    auto other = engine::AudioDevice::Start(*effect, false, 1.0f);
    // Separate channels let the looping music and the effect sound together, and let one be
    // stopped by its own handle.
    EXPECT_NE(voice.channel, other.channel);
    EXPECT_TRUE(engine::AudioDevice::IsPlaying(voice));
    engine::AudioDevice::Stop(voice);
    EXPECT_FALSE(engine::AudioDevice::IsPlaying(voice));
    music.reset();  // freeing a clip stops whatever still plays it
    effect.reset();
    EXPECT_FALSE(engine::AudioDevice::IsPlaying(other));
    engine::AudioDevice::Close();
    EXPECT_TRUE(engine::AudioDevice::IsSilent());
    // The environment belongs to the whole process, so the variable is removed for tests that run
    // later.
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

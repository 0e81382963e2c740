// Players on the silent device, which keeps time on the frame clock: a WAV or MP3 clip sounds for
// exactly its length, one-shots lie over the played clip, and stopping, disabling or freeing the
// clip silences what it should and nothing else.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "support/TestApp.h"

namespace {

// A mono 16-bit PCM WAV of `seconds` of silence at 8 kHz.
std::vector<uint8_t> Wav(float seconds) {
    const uint32_t rate = 8000, data = static_cast<uint32_t>(seconds * rate) * 2;
    std::vector<uint8_t> b(44 + data, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
    std::memcpy(&b[0], "RIFF", 4);
    put32(4, 36 + data);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 1);  // mono
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&b[36], "data", 4);
    put32(40, data);
    return b;
}

// An MPEG-1 layer III stream at 128 kbit/s with no frame-count tag: 16,000 bytes last one second.
std::vector<uint8_t> Mp3OneSecond() {
    std::vector<uint8_t> b(16000, 0);
    const uint8_t header[] = {0xff, 0xfb, 0x90, 0x44};
    std::memcpy(b.data(), header, 4);
    return b;
}

class AudioSourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioDevice::OpenSilent();
        source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::AudioDevice::Close();
        engine::AudioListener::SetVolume(1);
    }
    // Frames until the source falls silent (capped); returns how many it took.
    int FramesUntilSilent() {
        int n = 0;
        while (source->isPlaying() && n < 600) {
            Frames(1);
            ++n;
        }
        return n;
    }
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, WavAndMp3ClipsSoundForTheirLength) {
    auto wav = engine::AudioClip::FromBytes("half.wav", Wav(0.5f));
    auto mp3 = engine::AudioClip::FromBytes("one.mp3", Mp3OneSecond());
    EXPECT_NEAR(wav->length(), 0.5f, 1e-3f);
    EXPECT_NEAR(mp3->length(), 1.0f, 1e-3f);
    for (const auto& [clip, frames] : {std::pair{wav, 30}, std::pair{mp3, 60}}) {
        SCOPED_TRACE(clip->name());
        source->clip = clip;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(FramesUntilSilent(), frames, 2);  // 60 frames a second on the virtual clock
    }
    EXPECT_THROW(engine::AudioClip::FromBytes("text.wav", std::vector<uint8_t>(64, 'x')), engine::AudioError);
}

TEST_F(AudioSourceTest, OneShotsLieOverTheClipAndDisablingSilencesEverything) {
    source->clip = engine::AudioClip::FromBytes("music.wav", Wav(0.2f));
    source->loop = true;
    source->Play();
    auto click = engine::AudioClip::FromBytes("click.wav", Wav(0.1f));
    source->PlayOneShot(click);
    source->PlayOneShot(click, 0.5f);
    EXPECT_EQ(engine::AudioDevice::PlayingCount(), 3);
    EXPECT_EQ(source->clip->name(), "music.wav");  // a one-shot leaves the played clip alone

    Frames(30);  // the clicks are over; the looping clip goes on past its length
    EXPECT_EQ(engine::AudioDevice::PlayingCount(), 1);
    EXPECT_TRUE(source->isPlaying());

    source->Play();  // from the start again: still one voice for the clip
    EXPECT_EQ(engine::AudioDevice::PlayingCount(), 1);

    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine::AudioDevice::PlayingCount(), 0);
    source->Play();
    source->PlayOneShot(click);
    EXPECT_EQ(engine::AudioDevice::PlayingCount(), 0);  // an inactive player stays quiet
}

TEST_F(AudioSourceTest, APlayerKeepsItsClipWhileItSoundsAndAFreedClipFallsSilent) {
    auto other = engine::GameObject::Create("Other")->AddComponent<engine::AudioSource>();
    other->clip = engine::AudioClip::FromBytes("keep.wav", Wav(1.0f));
    other->Play();

    auto shot = engine::AudioClip::FromBytes("shot.wav", Wav(1.0f));
    source->PlayOneShot(shot);
    shot.reset();  // the caller lets go; the player holds the clip until the sound ends
    EXPECT_TRUE(source->isPlaying());

    auto raw = engine::AudioClip::FromBytes("raw.wav", Wav(1.0f));
    engine::AudioDevice::Voice voice = engine::AudioDevice::Start(*raw, true, 1);
    EXPECT_TRUE(engine::AudioDevice::IsPlaying(voice));
    raw.reset();  // a clip that goes away takes its voices with it
    EXPECT_FALSE(engine::AudioDevice::IsPlaying(voice));
    EXPECT_TRUE(other->isPlaying());
    EXPECT_TRUE(source->isPlaying());

    engine::AudioListener::SetVolume(1.5f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    engine::AudioListener::SetVolume(-1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
}

// A sound file that is not at hand yet (the browser fetches it) is read once it is: a Play asked
// meanwhile starts it then, a Stop cancels that, and a file that cannot be fetched leaves the
// player quiet.
TEST_F(AudioSourceTest, AFileNotAtHandPlaysOnceItIsIfStillWanted) {
    const std::string file = (std::filesystem::path(::testing::TempDir()) / "late-music.wav").string();
    engine::Files::WriteBytes(file, Wav(1.0f));
    engine::Assets::Fetch state = engine::Assets::Fetch::NotYet;
    engine::Assets::SetFetcher([&](const std::string& asked) {
        EXPECT_EQ(asked, file);
        return state;
    });
    struct Reset {
        ~Reset() { engine::Assets::SetFetcher(nullptr); }
    } reset;
    source->loop = true;
    source->SetClipFile(file);
    source->Play();
    Frames(3);
    EXPECT_TRUE(source->clipPending());
    EXPECT_FALSE(source->isPlaying());
    state = engine::Assets::Fetch::Ready;
    Frames(1);
    EXPECT_FALSE(source->clipPending());
    ASSERT_TRUE(source->clip);
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    state = engine::Assets::Fetch::NotYet;
    source->SetClipFile(file);
    source->Play();
    source->Stop();  // the player turned the music off before it came
    state = engine::Assets::Fetch::Ready;
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->clip = nullptr;
    state = engine::Assets::Fetch::Failed;
    source->SetClipFile(file);
    source->Play();
    Frames(1);
    EXPECT_FALSE(source->clipPending());
    EXPECT_FALSE(source->clip);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace

/*
 * Keeps a table of channels whose indexes match the mixer's and tells when each sound is over, by
 * asking the mixer if it took the sound and by the clock otherwise. Start claims a free channel
 * and stamps it with a new generation; calls that take a Voice go through Find, which refuses a
 * handle with an old stamp. Opening or closing a device drops the channels, but the master volume
 * and the generation counter carry over.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Channel {
    uint64_t generation = 0;
    bool busy = false;
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool mixed = false;  // handed to the mixer (otherwise timed on the frame clock)
    double endTime = 0;
    float volume = 1;
};

struct DeviceState {
    bool open = false;  // a mixer plays the sounds
    std::vector<Channel> channels;
    // Starts at 1 and is not reset by Close, so neither a default Voice nor one from before a
    // Close can match a new sound.
    uint64_t nextGeneration = 1;
    float master = 1;
};

DeviceState& State() {
    // Never destroyed: clips held by other statics stop their voices on the way out.
    static DeviceState* state = new DeviceState();
    return *state;
}

double Now() { return Time::realtimeSinceStartup(); }

// A sound that runs out leaves its channel marked busy until it is stopped or reused, so busy
// alone does not mean that it is still heard.
bool ChannelSounding(int index) {
    auto& s = State();
    const Channel& c = s.channels[index];
    if (!c.busy) return false;
    if (c.mixed) return mixer::Playing(index);
    return c.loop || Now() < c.endTime;
}

int AcquireChannel() {
    auto& s = State();
    for (size_t i = 0; i < s.channels.size(); ++i) {
        if (!ChannelSounding(static_cast<int>(i))) return static_cast<int>(i);
    }
    // When all channels are sounding the table grows instead of cutting a sound off, and the
    // mixer's count grows with it so that the new index is valid there too.
    s.channels.emplace_back();
    if (s.open) mixer::SetChannelCount(static_cast<int>(s.channels.size()));
    return static_cast<int>(s.channels.size() - 1);
}

Channel* Find(const AudioDevice::Voice& v) {
    auto& s = State();
    if (v.channel < 0 || v.channel >= static_cast<int>(s.channels.size())) return nullptr;
    Channel& c = s.channels[v.channel];
    return c.busy && c.generation == v.generation ? &c : nullptr;
}

void StopChannel(int index) {
    auto& s = State();
    Channel& c = s.channels[index];
    if (c.mixed && s.open) mixer::Halt(index);
    c.busy = false;
    c.clip = nullptr;
}

}  // namespace

bool AudioDevice::OpenSystem() {
    Close();
    auto& s = State();
    std::string error;
    if (!mixer::Open(std::max<int>(8, static_cast<int>(s.channels.size())), error)) {
        Log::Warning("audio: " + error + ", sound is silent");
        return false;
    }
    s.open = true;
    // Passes on a volume that was set while the device was silent.
    mixer::SetMasterVolume(s.master);
    return true;
}

void AudioDevice::OpenSilent() { Close(); }

void AudioDevice::Close() {
    auto& s = State();
    // Runs while open is still true, because StopChannel halts mixer channels only then.
    for (size_t i = 0; i < s.channels.size(); ++i) StopChannel(static_cast<int>(i));
    if (s.open) {
        mixer::Close();
        s.open = false;
    }
    s.channels.clear();
}

bool AudioDevice::IsSilent() { return !State().open; }

AudioDevice::Voice AudioDevice::Start(const AudioClip& clip, bool loop, float volume) {
    auto& s = State();
    const int index = AcquireChannel();
    // Taken after AcquireChannel, which may grow the vector and so invalidate earlier references.
    Channel& c = s.channels[index];
    c.generation = s.nextGeneration++;
    c.busy = true;
    c.clip = &clip;
    c.loop = loop;
    c.volume = volume;
    // A 2 second clip started at 10 ends at 12. The time is set even with a mixer open, so a sound
    // the mixer fails to play still lasts its length on the clock; a looping one ignores it and
    // lasts until stopped.
    c.endTime = Now() + clip.length();
    c.mixed = false;
    if (s.open && clip.deviceData()) {
        std::string error;
        if (mixer::Play(index, clip.deviceData(), loop, volume, error))
            c.mixed = true;
        else
            Log::Warning("audio: could not play " + clip.name() + ": " + error);
    }
    return Voice{index, c.generation};
}

bool AudioDevice::IsPlaying(const Voice& voice) { return Find(voice) && ChannelSounding(voice.channel); }

void AudioDevice::Stop(const Voice& voice) {
    if (Find(voice)) StopChannel(voice.channel);
}

void AudioDevice::SetVolume(const Voice& voice, float volume) {
    if (Channel* c = Find(voice)) {
        c->volume = volume;
        if (c->mixed) mixer::SetVolume(voice.channel, volume);
    }
}

void AudioDevice::StopClip(const AudioClip& clip) {
    auto& s = State();
    // Clips are matched by address. Channels whose sound has run out but are still busy are
    // included, so none keeps a pointer to the clip.
    for (size_t i = 0; i < s.channels.size(); ++i)
        if (s.channels[i].busy && s.channels[i].clip == &clip) StopChannel(static_cast<int>(i));
}

void AudioDevice::SetMasterVolume(float volume) {
    auto& s = State();
    s.master = std::clamp(volume, 0.0f, 1.0f);
    if (s.open) mixer::SetMasterVolume(s.master);
}

float AudioDevice::MasterVolume() { return State().master; }

int AudioDevice::PlayingCount() {
    int n = 0;
    for (size_t i = 0; i < State().channels.size(); ++i) n += ChannelSounding(static_cast<int>(i)) ? 1 : 0;
    return n;
}

}  // namespace engine

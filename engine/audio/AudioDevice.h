#pragma once
// The sound output through the mixer (SDL_mixer on the desktop, Web Audio in the page); without a
// display, or when no audio device opens, a silent device takes its place that keeps the same
// bookkeeping on the frame clock, so a sound "plays" for exactly its length and the game behaves
// the same with or without speakers.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice {
public:
    // One playing sound: a mixer channel and the generation it was started in, so a handle to a sound
    // that ended and whose channel was reused reads as stopped.
    struct Voice {
        int channel = -1;
        uint64_t generation = 0;
        explicit operator bool() const { return channel >= 0; }
    };

    // Opens the system's audio device through the mixer. Returns false, and goes silent, when none opens.
    static bool OpenSystem();
    // Silent output (headless runs, tests, tools).
    static void OpenSilent();
    static void Close();
    static bool IsSilent();

    static Voice Start(const AudioClip& clip, bool loop, float volume);
    static bool IsPlaying(const Voice& voice);
    static void Stop(const Voice& voice);
    static void SetVolume(const Voice& voice, float volume);
    // Stops every voice that plays this clip (the clip is about to be freed).
    static void StopClip(const AudioClip& clip);

    // Listener volume, 0..1, over everything.
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    // Voices sounding right now (tests and the debug overlay).
    static int PlayingCount();
};

}  // namespace engine

// The mixer of the page: Web Audio. Sounds are decoded by the browser (WAV and MP3 alike); each
// channel is one buffer source through its own gain into a master gain. Browsers keep audio
// locked until the player first touches the page: pre.js resumes the context on the first touch,
// click or key, and sounds started before that stay silent.
#include <emscripten.h>

#include "engine/audio/Mixer.h"

namespace engine::mixer {
namespace {

EM_JS(int, poly_audio_open, (), {
    var AC = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!AC) return 0;
    if (!Module.polyAudio) {
        var ctx = new AC();
        var master = ctx.createGain();
        master.connect(ctx.destination);
        Module.polyAudio = {ctx: ctx, master: master, sounds: {}, channels: {}, nextSound: 1};
        if (Module.polyUnlockAudio) Module.polyUnlockAudio(ctx);
    }
    return 1;
});

EM_JS(void, poly_audio_close, (), {
    var a = Module.polyAudio;
    if (!a) return;
    for (var ch in a.channels) { try { a.channels[ch].src.stop(); } catch (e) {} }
    a.ctx.close();
    Module.polyAudio = null;
});

EM_JS(int, poly_audio_load, (const uint8_t* data, int size), {
    var a = Module.polyAudio;
    if (!a) return 0;
    var id = a.nextSound++;
    var sound = {buffer: null, failed: false, waiting: []};
    a.sounds[id] = sound;
    var bytes = HEAPU8.slice(data, data + size).buffer;
    a.ctx.decodeAudioData(bytes, function(buffer) {
        sound.buffer = buffer;
        sound.waiting.forEach(function(start) { start(); });
        sound.waiting = [];
    }, function() { sound.failed = true; sound.waiting = []; });
    return id;
});

EM_JS(void, poly_audio_free, (int id), {
    var a = Module.polyAudio;
    if (a) delete a.sounds[id];
});

EM_JS(void, poly_audio_halt, (int channel), {
    var a = Module.polyAudio;
    if (!a || !a.channels[channel]) return;
    var c = a.channels[channel];
    delete a.channels[channel];
    c.stopped = true;
    if (c.src) { try { c.src.stop(); } catch (e) {} }
});

EM_JS(int, poly_audio_play, (int channel, int id, int loop, float volume), {
    var a = Module.polyAudio;
    if (!a || !a.sounds[id] || a.sounds[id].failed) return 0;
    var sound = a.sounds[id];
    var old = a.channels[channel];
    if (old) { old.stopped = true; if (old.src) { try { old.src.stop(); } catch (e) {} } }
    var gain = a.ctx.createGain();
    gain.gain.value = volume;
    gain.connect(a.master);
    var c = {src: null, gain: gain, stopped: false, ended: false};
    a.channels[channel] = c;
    var start = function() {
        if (c.stopped) return;
        var src = a.ctx.createBufferSource();
        src.buffer = sound.buffer;
        src.loop = !!loop;
        src.connect(gain);
        src.onended = function() { c.ended = true; };
        c.src = src;
        src.start();
    };
    // A sound still being decoded starts when it is ready.
    if (sound.buffer) start(); else sound.waiting.push(start);
    return 1;
});

EM_JS(int, poly_audio_playing, (int channel), {
    var a = Module.polyAudio;
    var c = a && a.channels[channel];
    return c && !c.stopped && !c.ended ? 1 : 0;
});

EM_JS(void, poly_audio_volume, (int channel, float volume), {
    var a = Module.polyAudio;
    var c = a && a.channels[channel];
    if (c) c.gain.gain.value = volume;
});

EM_JS(void, poly_audio_master, (float volume), {
    var a = Module.polyAudio;
    if (a) a.master.gain.value = volume;
});

}  // namespace

bool Open(int, std::string& error) {
    if (poly_audio_open()) return true;
    error = "the browser offers no Web Audio";
    return false;
}

void Close() { poly_audio_close(); }
void SetChannelCount(int) {}

void* LoadSound(const std::vector<uint8_t>& bytes, float&, std::string& error) {
    // The length from the file's headers stands until the browser has decoded it.
    const int id = poly_audio_load(bytes.data(), static_cast<int>(bytes.size()));
    if (id == 0) {
        error = "no audio output";
        return nullptr;
    }
    return reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}

void FreeSound(void* sound) { poly_audio_free(static_cast<int>(reinterpret_cast<uintptr_t>(sound))); }

bool Play(int channel, void* sound, bool loop, float volume, std::string& error) {
    if (poly_audio_play(channel, static_cast<int>(reinterpret_cast<uintptr_t>(sound)), loop ? 1 : 0, volume)) return true;
    error = "the browser could not decode the sound";
    return false;
}

void Halt(int channel) { poly_audio_halt(channel); }
bool Playing(int channel) { return poly_audio_playing(channel) != 0; }
void SetVolume(int channel, float volume) { poly_audio_volume(channel, volume); }
void SetMasterVolume(float volume) { poly_audio_master(volume); }

}  // namespace engine::mixer

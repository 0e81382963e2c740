/*
 * Plays a sound by name on one of two paths, chosen by platform in PlaySound. On Android a native
 * player is looked up in cachedAudios by path, or created and first played after a short wait.
 * Elsewhere LoadAndPlay reads and decodes the file anew for each call and plays it on an idle
 * source. A sound that is not found or cannot be loaded is logged and skipped.
 */
#include "puzzle/AudioSourcePool.h"

#include "catalog/DataSetting.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/WebRequest.h"

namespace {
// Sound files are looked up by their exact name (one ships without extension).
const engine::Assets::Extensions kExactName = {""};
}  // namespace

void AudioSourcePool::Awake() {
    if (engine::Application::platform() == engine::PlatformKind::Android)
        audioManager = std::make_unique<engine::NativeAudioManager>();
}

void AudioSourcePool::PlaySound(const std::string& fileName) {
    DataSetting* setting = DataSetting::Instance();
    if (!setting || !setting->GetGameSound()) return;
    const std::string path = defaultPath + fileName;
    if (engine::Application::platform() == engine::PlatformKind::Android) {
        if (audioManager) PlayNative(fileName, path);
        return;
    }
    StartRoutine(LoadAndPlay(path).Labelled("sound " + path));
}

void AudioSourcePool::PlayNative(const std::string& fileName, const std::string& path) {
    if (auto it = cachedAudios.find(path); it != cachedAudios.end()) {
        it->second->Play();
        return;
    }
    const std::string file = engine::Assets::ResolvePath(path, kExactName);
    if (file.empty()) {
        engine::Log::Warning("mosalo: sound not found " + path);
        return;
    }
    try {
        // The right side is evaluated before the map entry is made, so a throw leaves no null
        // player for the lookup above to call.
        cachedAudios[path] = audioManager->CreatePlayer(gameObject(), file);
    } catch (const std::exception& e) {
        // Not cached, so the next request tries again; no retry from here, which would loop forever.
        engine::Log::Warning(std::string("mosalo: cannot load sound ") + path + ": " + e.what());
        return;
    }
    StartRoutine(PlayLater(fileName));
}

// Goes back through PlaySound, so the sound setting is checked again after the wait and the cached
// player is then found. The name is taken by value because the routine outlives the caller's
// reference.
engine::Routine AudioSourcePool::PlayLater(std::string fileName) {
    co_await engine::WaitSeconds{NATIVE_FIRST_PLAY_DELAY};
    PlaySound(fileName);
}

engine::Routine AudioSourcePool::LoadAndPlay(std::string path) {
    const std::string file = engine::Assets::ResolvePath(path, kExactName);
    if (file.empty()) {
        engine::Log::Warning("mosalo: sound not found " + path);
        co_return;
    }
    auto request = engine::WebRequest::Get("file://" + file);
    while (!request->isDone()) co_await engine::NextFrame{};
    if (!request->error().empty()) {
        engine::Log::Warning("mosalo: cannot read sound " + path + ": " + request->error());
        co_return;
    }
    engine::AudioClipPtr clip;
    try {
        clip = engine::AudioClip::FromBytes(path, request->bytes());
    } catch (const engine::AudioError& e) {
        engine::Log::Warning(std::string("mosalo: ") + e.what());
        co_return;
    }
    // Held over both the choice of a source and its start, so that no other caller picks the same
    // idle one in between.
    std::lock_guard guard(listLock_);
    FreeSource()->PlayOneShot(clip, 1.0f);
}

engine::AudioSource* AudioSourcePool::FreeSource() {
    for (auto* source : mAudioSourceList)
        if (!source->isPlaying()) return source;
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    mAudioSourceList.push_back(source);
    return source;
}

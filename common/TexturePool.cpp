#include "common/TexturePool.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/io/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/PictureSource.h"
#include "engine/render/SharedTextureBudget.h"
#include "engine/render/Texture.h"

// The cache behind the pool. Textures handed out keep a weak link to it in their needed hook, so
// one drawn after the pool has gone simply stays transparent.
struct TexturePool::State {
    struct Slot {
        std::string source;  // asset path without extension
        int side = 0;        // longest side wanted (0: the file's own size, decoded when asked)
        bool queued = false;
        bool failed = false;
        std::shared_ptr<engine::Texture> texture;
    };

    std::unordered_map<std::string, Slot> slots;  // by name, or "name@side" for smaller copies
    std::unordered_map<const engine::Texture*, std::string> keys;
    std::vector<std::string> queue;  // newest request last; the newest is decoded first
    int decoded = 0;

    static std::string Key(const std::string& name, int side) {
        return side > 0 ? name + "@" + std::to_string(side) : name;
    }

    Slot& Make(const std::weak_ptr<State>& self, const std::string& name, const std::string& source, int side) {
        const std::string key = Key(name, side);
        Slot& s = slots[key];
        if (s.texture) keys.erase(s.texture.get());
        s = Slot{source, side, false, false, nullptr};
        s.texture = engine::Texture::Unloaded(name, [self, key] {
            if (auto state = self.lock()) state->Want(key);
        });
        s.texture->SetKeepPixels(false);
        keys[s.texture.get()] = key;
        return s;
    }

    void Queue(const std::string& key, Slot& s) {
        if (s.queued) return;
        s.queued = true;
        queue.push_back(key);
    }

    // The pixels of a slot that is not in memory: full-size pictures at once, smaller copies
    // through the queue.
    void Want(const std::string& key) {
        auto it = slots.find(key);
        if (it == slots.end()) return;
        Slot& s = it->second;
        if (s.failed || s.texture->loaded()) return;
        if (s.side == 0 && Decode(s)) return;
        Queue(key, s);
    }

    // False while the source has not got the file yet.
    bool Decode(Slot& s) {
        engine::PictureRead read = engine::PictureSource::Read(s.source);
        using S = engine::PictureRead::Status;
        if (read.status == S::NotYet) return false;
        if (read.status == S::Missing) return Fail(s, "no such file");
        if (read.status == S::Failed) return Fail(s, read.error);
        try {
            engine::Image image = engine::Image::DecodePng(read.bytes);
            read.bytes = {};
            if (s.side > 0) {
                const glm::ivec2 to = image.FitWithin(s.side);
                if (to.x != image.width() || to.y != image.height()) image = image.Downscaled(to.x, to.y);
            }
            s.texture->SetImage(std::move(image));
            s.texture->Touch();  // counts as fresh until the list that asked has shown it
            ++decoded;
        } catch (const std::exception& e) {
            return Fail(s, e.what());
        }
        return true;
    }

    bool Fail(Slot& s, const std::string& why) {
        if (!s.failed) engine::Log::Warning("mosalo: texture " + s.source + " skipped: " + why);
        s.failed = true;
        return true;
    }

    size_t Bytes() const {
        size_t total = 0;
        for (const auto& [key, s] : slots) total += s.texture->memoryBytes();
        return total;
    }

    // Unloads the least recently drawn textures until the rest fit under `cap`; what was drawn
    // in the last frame stays.
    void Trim(size_t cap) {
        size_t total = 0;
        std::vector<Slot*> loaded;
        for (auto& [key, s] : slots) {
            const size_t b = s.texture->memoryBytes();
            if (b == 0) continue;
            total += b;
            loaded.push_back(&s);
        }
        if (total <= cap) return;
        std::sort(loaded.begin(), loaded.end(),
                  [](const Slot* a, const Slot* b) { return a->texture->lastUse() < b->texture->lastUse(); });
        const int64_t recent = engine::Time::frameCount() - 1;
        for (Slot* s : loaded) {
            if (total <= cap) break;
            if (s->texture->lastUseFrame() >= recent) continue;
            total -= s->texture->memoryBytes();
            s->texture->Unload();
        }
    }

    void Drain(double budgetMs) {
        using clock = std::chrono::steady_clock;
        const auto start = clock::now();
        std::vector<std::string> later;  // not fetched yet: asked again next frame
        int done = 0;
        while (!queue.empty()) {
            if (done > 0 && std::chrono::duration<double, std::milli>(clock::now() - start).count() >= budgetMs) break;
            const std::string key = std::move(queue.back());
            queue.pop_back();
            auto it = slots.find(key);
            if (it == slots.end()) continue;
            Slot& s = it->second;
            if (s.failed || s.texture->loaded()) {
                s.queued = false;
                continue;
            }
            if (!Decode(s)) {
                later.push_back(key);
                continue;
            }
            s.queued = false;
            ++done;
        }
        queue.insert(queue.begin(), later.begin(), later.end());
    }
};

namespace {

void Learn(const std::string& folder, std::vector<std::pair<std::string, std::string>>& found) {
    for (const std::string& name : engine::Assets::ListFolder(folder)) found.emplace_back(name, folder + "/" + name);
    for (const std::string& sub : engine::Assets::ListSubfolders(folder)) Learn(folder + "/" + sub, found);
}

uint32_t Pack(glm::u8vec4 c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24; }

}  // namespace

TexturePool::TexturePool() : state_(std::make_shared<State>()) {
#if defined(__GLIBC__)
    // Pictures are decoded, made smaller and freed all the time. Left to itself, the allocator
    // raises its threshold for mapping big blocks after the first free of one and serves the
    // rest from the heap, which then grows in holes and never shrinks (some 60 MB after a scroll
    // through a thousand thumbnails). A fixed threshold gives every block of 128 KB and up back to
    // the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

TexturePool::~TexturePool() = default;

void TexturePool::Awake() {
    const int mb = engine::Settings::Get<int>("textureMemoryMB", DEFAULT_MEMORY_MB);
    memoryCap_ = static_cast<size_t>(std::max(1, mb)) << 20;
    decodeBudgetMs_ = std::max(0.0, engine::Settings::Get<double>("textureDecodeMsPerFrame", DEFAULT_DECODE_MS));
}

void TexturePool::LoadAllTextures() {
    std::vector<std::pair<std::string, std::string>> found;
    Learn("Textures", found);
    // A name in a sub-folder stands over the same name higher up, as the folders are read in
    // that order.
    for (const auto& [name, source] : found) {
        auto slot = state_->slots.find(name);
        if (slot != state_->slots.end() && slot->second.source == source && mTextureDic[name] == slot->second.texture)
            continue;  // already known
        mTextureDic[name] = state_->Make(state_, name, source, 0).texture;
    }
}

std::shared_ptr<engine::Texture> TexturePool::GetTexture(const std::string& fileName) {
    auto it = mTextureDic.find(fileName);
    if (it == mTextureDic.end()) return nullptr;
    auto key = state_->keys.find(it->second.get());
    if (key == state_->keys.end()) return it->second;  // added
    State::Slot& s = state_->slots.at(key->second);
    state_->Want(key->second);
    if (s.failed) {
        mTextureDic.erase(it);
        return nullptr;
    }
    return s.texture;
}

std::shared_ptr<engine::Texture> TexturePool::GetTexture(const std::string& fileName, int side) {
    if (side <= 0) return GetTexture(fileName);
    auto it = mTextureDic.find(fileName);
    if (it == mTextureDic.end()) return nullptr;
    auto key = state_->keys.find(it->second.get());
    if (key == state_->keys.end()) return it->second;  // added
    const State::Slot& full = state_->slots.at(key->second);
    if (full.failed) {
        mTextureDic.erase(it);
        return nullptr;
    }
    const std::string smallKey = State::Key(fileName, side);
    auto small = state_->slots.find(smallKey);
    State::Slot& s = small != state_->slots.end() && small->second.source == full.source
                         ? small->second
                         : state_->Make(state_, fileName, full.source, side);
    if (s.failed) return nullptr;
    if (!s.texture->loaded()) state_->Queue(smallKey, s);
    return s.texture;
}

void TexturePool::AddTexture(const std::string& fileName, std::shared_ptr<engine::Texture> texture2d) {
    engine::Log::Info("=================addTexture===================" + fileName);
    mTextureDic[fileName] = std::move(texture2d);
}

TexturePool::Status TexturePool::Request(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return Status::Failed;
    auto key = state_->keys.find(texture.get());
    if (key == state_->keys.end()) return Status::Ready;
    State::Slot& s = state_->slots.at(key->second);
    if (s.failed) return Status::Failed;
    if (s.texture->loaded()) return Status::Ready;
    state_->Queue(key->second, s);
    return Status::Loading;
}

size_t TexturePool::memoryBytes() const { return state_->Bytes(); }
int TexturePool::decodeCount() const { return state_->decoded; }

void TexturePool::Update() {
    // The pictures from outside the pool that share its cap take their room first.
    const size_t shared = engine::SharedTextureBudget::Bytes();
    state_->Trim(shared < memoryCap_ ? memoryCap_ - shared : 0);
    state_->Drain(decodeBudgetMs_);
}

std::vector<glm::u8vec4> TexturePool::CollectTextureColors(engine::Texture& texture) {
    engine::Image readBack;
    if (texture.image().empty() && texture.loaded() && texture.width() > 0) readBack = texture.ReadPixels();
    const std::vector<uint8_t>& px = readBack.empty() ? texture.image().pixels() : readBack.pixels();
    std::unordered_map<uint32_t, size_t> counts;
    std::vector<glm::u8vec4> order;  // first appearance, so equal counts keep the pixel order
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        glm::u8vec4 c(px[i], px[i + 1], px[i + 2], px[i + 3]);
        if (c.a == 0) continue;
        if (counts[Pack(c)]++ == 0) order.push_back(c);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](glm::u8vec4 a, glm::u8vec4 b) { return counts[Pack(a)] > counts[Pack(b)]; });
    return order;
}

std::vector<glm::u8vec4> TexturePool::CollectBlackAndWhite(const std::vector<glm::u8vec4>& colors) {
    std::vector<glm::u8vec4> out;
    out.reserve(colors.size());
    for (glm::u8vec4 c : colors) {
        auto grey = static_cast<uint8_t>(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b);
        auto alpha = static_cast<uint8_t>(0.9 * c.a);
        out.emplace_back(grey, grey, grey, alpha);
    }
    return out;
}

#pragma once
// Every texture shipped under "Textures" (thumbnails, banners, group pictures), by file name
// without folder or extension; painted snapshots may be added later.
//
// The pool learns the names while the first scene runs but decodes a picture only when it is
// first asked for. The textures it reads from files are one cache with a memory cap: over it, the
// least recently drawn are unloaded (pixels and GPU copy), and drawing one again reads it back.
// Their pixels are dropped once they are on the GPU; nothing reads them back from memory.
//   - GetTexture(name) hands out the picture at its full size, decoded at once when it is not
//     in memory (the board's grey picture, which a snapshot may draw at any time).
//   - GetTexture(name, side) hands out a copy for a thumbnail shown `side` pixels wide, made
//     smaller once with the area filter. It is decoded through a queue, within a time budget a
//     frame; until it is in, it draws as transparent and Request says Loading.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Singleton.h"

namespace engine {
class Texture;
}

class TexturePool : public Singleton<TexturePool> {
public:
    enum class Status { Ready, Loading, Failed };

    // What the shipped settings give when they say nothing ("textureMemoryMB",
    // "textureDecodeMsPerFrame").
    static constexpr int DEFAULT_MEMORY_MB = 64;
    static constexpr double DEFAULT_DECODE_MS = 6;

    // Every picture the pool knows at its full size, decoded or not yet, and the added ones.
    std::map<std::string, std::shared_ptr<engine::Texture>> mTextureDic;

    TexturePool();
    ~TexturePool() override;

    // Learns every image under "Textures", sub-folders included; decodes none of them. A file that
    // does not decode is logged and left out when it is first asked for: one broken thumbnail
    // must not stop the game.
    void LoadAllTextures();
    // The texture stored under `fileName` at its full size, in memory, or null (an unknown name, a
    // file that does not decode).
    std::shared_ptr<engine::Texture> GetTexture(const std::string& fileName);
    // The picture at most `side` pixels on its longer side (its full size when it is smaller),
    // queued for decoding when it is not in memory; null for an unknown name or a file found
    // broken. An added texture is handed out as it is; `side` 0 is GetTexture(fileName).
    std::shared_ptr<engine::Texture> GetTexture(const std::string& fileName, int side);
    // Stores or replaces. Added textures are kept as they are: no file could bring them back.
    void AddTexture(const std::string& fileName, std::shared_ptr<engine::Texture> texture2d);
    // Asks for a texture handed out by the pool to be in memory (queued when it is not) and says
    // where it stands; textures the pool did not read from a file are Ready.
    Status Request(const std::shared_ptr<engine::Texture>& texture);

    // Bytes that the pool's file textures may take (pixels and GPU copies), less what the
    // pictures from outside that share the cap take (engine::SharedTextureBudget: promotions).
    // Textures drawn in the last frame are never unloaded, so a screen that needs more than the
    // cap still shows.
    void SetMemoryCap(size_t bytes) { memoryCap_ = bytes; }
    // Milliseconds of decoding a frame (one picture a frame at least).
    void SetDecodeBudget(double ms) { decodeBudgetMs_ = ms; }
    // Bytes the pool's file textures take now.
    size_t memoryBytes() const;
    // Pictures decoded so far.
    int decodeCount() const;

    // The distinct colours of a texture, most frequent first; fully transparent pixels are skipped.
    // A texture without pixels in memory is read back from the GPU.
    static std::vector<glm::u8vec4> CollectTextureColors(engine::Texture& texture);
    // Each colour as a grey of the same brightness, with nine tenths of its alpha.
    static std::vector<glm::u8vec4> CollectBlackAndWhite(const std::vector<glm::u8vec4>& colors);

protected:
    void Awake() override;
    // Unloads what is over the cap, then decodes from the queue.
    void Update() override;

private:
    struct State;
    std::shared_ptr<State> state_;
    size_t memoryCap_ = static_cast<size_t>(DEFAULT_MEMORY_MB) << 20;
    double decodeBudgetMs_ = DEFAULT_DECODE_MS;
};

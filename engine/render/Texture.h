#pragma once
// A 2D texture. Textures made from pixels keep their pixels in memory and upload them the first
// time they are drawn, so they can be loaded (thumbnails, sprites) before or without a GL
// context; `id()` needs a current context. Textures that belong to a render target live on the
// GPU only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Image.h"

namespace engine {

enum class TextureFilter { Linear, Point };
enum class TextureFormat { RGBA8, R8 };

class Texture {
public:
    static std::shared_ptr<Texture> FromImage(Image image);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const uint8_t> rgba);
    // PNG (or any format stb reads); throws on failure.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    static std::shared_ptr<Texture> FromPngBytes(std::span<const uint8_t> bytes);
    // An empty single-channel texture (font atlases) or GPU-only colour buffer (render targets).
    static std::shared_ptr<Texture> CreateEmpty(int width, int height, TextureFormat format);
    // 1 x 1 opaque white, for untextured quads drawn through the textured path.
    static const std::shared_ptr<Texture>& White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Pixels kept in memory (empty for GPU-only textures).
    const Image& image() const { return image_; }
    // Replaces the pixels (size may change); uploaded on next use.
    void SetImage(Image image);
    // Writes a single-channel block at (x, y); for R8 textures (glyph atlas).
    void UpdateRegionR8(int x, int y, int w, int h, const uint8_t* data);

    void SetFilter(TextureFilter f);
    TextureFilter filter() const { return filter_; }

    // The GL name, uploading pending pixels first. Needs a current context.
    uint32_t id();
    // Reads the texture back from the GPU (GPU-only textures included).
    Image ReadPixels();

private:
    Texture() = default;
    void Upload();
    void Release();

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA8;
    TextureFilter filter_ = TextureFilter::Linear;
    std::string name_;
    Image image_;
    bool cpuBacked_ = true;
    bool dirty_ = true;
    bool filterDirty_ = true;
    uint32_t id_ = 0;
    uint64_t generation_ = 0;
    std::vector<uint8_t> r8_;  // single-channel pixels of R8 textures
};

}  // namespace engine

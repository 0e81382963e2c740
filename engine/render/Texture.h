#pragma once
// A 2D texture. Textures made from pixels keep their pixels in memory and upload them the first
// time they are drawn, so they can be loaded (thumbnails, sprites) before or without a GL
// context; `id()` needs a current context. Textures that belong to a render target live on the
// GPU only.
//
// Textures that are read from files again when wanted (the texture pool's) may drop their pixels
// once uploaded and may be unloaded altogether; when such a texture is drawn with neither pixels
// nor a GPU copy it calls its "needed" hook, which brings the pixels back through SetImage, at
// once or a few frames later; until then it draws as fully transparent.
#include <cstdint>
#include <functional>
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
    // PNG (or any format the image reader takes); throws on failure. The pixels are dropped once
    // uploaded and read from the file again when wanted (a new context, an Unload).
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    static std::shared_ptr<Texture> FromPngBytes(std::span<const uint8_t> bytes);
    // An empty single-channel texture (font atlases) or GPU-only colour buffer (render targets).
    static std::shared_ptr<Texture> CreateEmpty(int width, int height, TextureFormat format);
    // 1 x 1 opaque white, for untextured quads drawn through the textured path.
    static const std::shared_ptr<Texture>& White();
    // 1 x 1 fully transparent: what an unloaded texture draws as.
    static const std::shared_ptr<Texture>& Transparent();
    // A colour texture without pixels yet (size 0 x 0 until SetImage), calling `needed` whenever
    // it is drawn so.
    static std::shared_ptr<Texture> Unloaded(std::string name, std::function<void()> needed);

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

    // False: the pixels are dropped once they are on the GPU (image() is empty from then on).
    void SetKeepPixels(bool keep) { keepPixels_ = keep; }
    // Frees the GPU copy and the pixels of a colour texture made from pixels; drawing it then calls
    // its needed hook, as for an unloaded texture.
    void Unload();
    // Has pixels or a GPU copy to draw (GPU-only and single-channel textures always have).
    bool loaded() const;
    void SetNeededHook(std::function<void()> needed) { needed_ = std::move(needed); }
    // Bytes of the GPU copy (0 while there is none), and those with the pixels in memory.
    size_t gpuBytes() const;
    size_t memoryBytes() const { return gpuBytes() + image_.pixels().size(); }
    // When the texture was last drawn: an ever-growing use count across all textures (0: never),
    // and the frame.
    uint64_t lastUse() const { return lastUse_; }
    int64_t lastUseFrame() const { return lastUseFrame_; }
    // Counts as used now (a texture just loaded for a list that has not drawn it yet).
    void Touch();

    // The GL name, uploading pending pixels first. Needs a current context. An unloaded texture
    // answers with the transparent texture's name.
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
    bool keepPixels_ = true;
    bool pixelsGone_ = false;  // a colour texture made from pixels that has none in memory
    bool dirty_ = true;
    bool filterDirty_ = true;
    uint32_t id_ = 0;
    uint64_t generation_ = 0;
    uint64_t lastUse_ = 0;
    int64_t lastUseFrame_ = -1;
    std::function<void()> needed_;
    std::vector<uint8_t> r8_;  // single-channel pixels of R8 textures
};

}  // namespace engine

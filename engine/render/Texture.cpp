/*
 * Keeps a 2D texture's pixels, flags and GL name in step, so that textures can be built without a
 * GL context and reach the GPU on first use. The factories and SetImage only fill members and
 * leave dirty_ set; id() is where the GL work comes together. It drops a name from a dead context,
 * asks the needed hook for missing pixels, uploads, and applies a changed filter. generation_
 * records the context that made id_, and GL calls on an existing name depend on that context being
 * alive.
 */
#include "engine/render/Texture.h"

#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"

namespace engine {

std::shared_ptr<Texture> Texture::FromImage(Image image) {
    std::shared_ptr<Texture> t(new Texture());
    t->SetImage(std::move(image));
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba) {
    return FromImage(Image::FromPixels(width, height, std::vector<uint8_t>(rgba.begin(), rgba.end())));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    auto t = FromImage(Image::LoadFile(path));
    t->SetName(path);
    // The file is there to read again should the texture be wanted once more (a new context), so
    // its pixels need not stay in memory beside the GPU copy.
    t->SetKeepPixels(false);
    Texture* self = t.get();
    // The hook holds a plain pointer because the texture itself stores the hook; a shared_ptr here
    // would be a cycle that keeps the texture alive for good.
    t->SetNeededHook([self, path] {
        // A failed read leaves pixelsGone_ set, so id() answers with the transparent texture and
        // the file is tried again at the next draw.
        try {
            self->SetImage(Image::LoadFile(path));
        } catch (const std::exception& e) {
            Log::Error("Texture " + path + " cannot be read again: " + e.what());
        }
    });
    return t;
}

std::shared_ptr<Texture> Texture::FromPngBytes(std::span<const uint8_t> bytes) {
    return FromImage(Image::DecodePng(bytes));
}

std::shared_ptr<Texture> Texture::CreateEmpty(int width, int height, TextureFormat format) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Texture: size must be positive");
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->format_ = format;
    if (format == TextureFormat::R8) {
        t->r8_.assign(static_cast<size_t>(width) * height, 0);
    } else {
        // With no pixels in memory, Upload passes null and GL only reserves the storage. Unload
        // skips such a texture, since nothing could refill it.
        t->cpuBacked_ = false;
    }
    t->dirty_ = true;
    return t;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = FromImage(Image(1, 1, glm::u8vec4(255)));
    return white;
}

const std::shared_ptr<Texture>& Texture::Transparent() {
    static const std::shared_ptr<Texture> clear = FromImage(Image(1, 1, glm::u8vec4(0)));
    return clear;
}

std::shared_ptr<Texture> Texture::Unloaded(std::string name, std::function<void()> needed) {
    std::shared_ptr<Texture> t(new Texture());
    t->name_ = std::move(name);
    t->needed_ = std::move(needed);
    t->pixelsGone_ = true;
    return t;
}

Texture::~Texture() { Release(); }

namespace {
uint64_t gUseClock = 0;
}

void Texture::Touch() {
    // Incremented before it is stored, so the first use counts as 1 and 0 keeps meaning never
    // used.
    lastUse_ = ++gUseClock;
    lastUseFrame_ = Time::frameCount();
}

void Texture::Unload() {
    if (format_ != TextureFormat::RGBA8 || !cpuBacked_) return;
    Release();
    image_ = Image();
    pixelsGone_ = true;
    // id() looks at pixelsGone_ only when dirty_ is set, so without this the next draw would skip
    // the needed hook. Width and height keep their last values.
    dirty_ = true;
}

bool Texture::loaded() const { return !pixelsGone_ || (id_ != 0 && GLContext::alive(generation_)); }

size_t Texture::gpuBytes() const {
    if (!id_ || !GLContext::alive(generation_)) return 0;
    // A 256 x 128 texture counts 131072 bytes as RGBA8 and 32768 as R8.
    return static_cast<size_t>(width_) * height_ * (format_ == TextureFormat::R8 ? 1 : 4);
}

void Texture::Release() {
    // A name from a dead context is only forgotten: the same number may by now belong to another
    // texture in the new context.
    if (id_ && GLContext::alive(generation_)) {
        GLuint id = id_;
        glDeleteTextures(1, &id);
    }
    id_ = 0;
    generation_ = 0;
}

void Texture::SetImage(Image image) {
    width_ = image.width();
    height_ = image.height();
    format_ = TextureFormat::RGBA8;
    image_ = std::move(image);
    cpuBacked_ = true;
    pixelsGone_ = false;
    dirty_ = true;
}

void Texture::UpdateRegionR8(int x, int y, int w, int h, const uint8_t* data) {
    if (format_ != TextureFormat::R8) throw std::logic_error("Texture::UpdateRegionR8 on a colour texture");
    if (x < 0 || y < 0 || x + w > width_ || y + h > height_) throw std::out_of_range("Texture region outside");
    // The copy in memory is written first, so a later full upload, as after a context change,
    // includes this block. Rows in data are packed w bytes apart: in a 512 wide texture, row 1 of
    // a block at (3, 2) starts at 3 * 512 + 3 = 1539.
    for (int row = 0; row < h; ++row)
        std::memcpy(&r8_[static_cast<size_t>(y + row) * width_ + x], data + static_cast<size_t>(row) * w, w);
    // While a full upload is pending, it will carry this block too, so a partial one is not
    // needed.
    if (id_ && GLContext::alive(generation_) && !dirty_) {
        glBindTexture(GL_TEXTURE_2D, id_);
        // Under the default alignment of 4, GL would take a 5 byte row to be 8 bytes long and skew
        // the block.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, data);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else {
        dirty_ = true;
    }
}

void Texture::SetFilter(TextureFilter f) {
    filter_ = f;
    filterDirty_ = true;
}

uint32_t Texture::id() {
    if (!GLContext::available()) throw std::runtime_error("Texture::id without a GL context");
    if (!GLContext::alive(generation_)) {
        id_ = 0;  // the old context took the name with it
        dirty_ = true;
    }
    Touch();
    if (dirty_ && pixelsGone_) {
        if (needed_) needed_();  // may bring the pixels back at once
        // dirty_ stays set here, so each further draw calls the hook again until SetImage has run.
        if (pixelsGone_) return Transparent()->id();
    }
    if (dirty_) Upload();
    if (filterDirty_) {
        glBindTexture(GL_TEXTURE_2D, id_);
        GLint f = filter_ == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        filterDirty_ = false;
    }
    return id_;
}

namespace {
int MaxTextureSize() {
    static uint64_t askedIn = 0;
    static int size = 0;
    // The limit belongs to the context, so it is asked for again when the generation changes.
    if (size == 0 || askedIn != GLContext::generation()) {
        GLint v = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
        size = v > 0 ? v : 2048;  // 2048: what every GLES 3.0 device offers
        askedIn = GLContext::generation();
    }
    return size;
}
}  // namespace

void Texture::Upload() {
    // The driver refuses a texture above its size limit: a picture that large goes up smaller.
    const int maxSide = MaxTextureSize();
    if ((width_ > maxSide || height_ > maxSide) && format_ == TextureFormat::RGBA8 && cpuBacked_ && !image_.empty()) {
        const glm::ivec2 from(width_, height_), to = image_.FitWithin(maxSide);
        // The smaller picture replaces the one in memory, so width() and height() may change at
        // the first draw.
        image_ = image_.Downscaled(to.x, to.y);
        width_ = to.x;
        height_ = to.y;
        Log::Warning("Texture " + (name_.empty() ? std::string("(unnamed)") : name_) + " is " + std::to_string(from.x) +
                     " x " + std::to_string(from.y) + ", above this GPU's limit of " + std::to_string(maxSide) +
                     "; uploaded at " + std::to_string(to.x) + " x " + std::to_string(to.y));
    }
    if (!id_) {
        GLuint id = 0;
        glGenTextures(1, &id);
        id_ = id;
        generation_ = GLContext::generation();
        // A new name starts with a mipmapping minification filter, and with only level 0 uploaded
        // it would be incomplete; id() therefore has to set the filter after this.
        filterDirty_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format_ == TextureFormat::R8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, r8_.data());
    } else {
        const void* data = cpuBacked_ && !image_.empty() ? image_.pixels().data() : nullptr;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    GLContext::Check("Texture upload");
    dirty_ = false;
    // Dropped only after the upload. dirty_ is already false, so id() goes on returning the GPU
    // copy without calling the hook.
    if (!keepPixels_ && format_ == TextureFormat::RGBA8 && cpuBacked_ && !image_.empty()) {
        image_ = Image();
        pixelsGone_ = true;
    }
}

Image Texture::ReadPixels() {
    if (format_ != TextureFormat::RGBA8) throw std::logic_error("Texture::ReadPixels reads colour textures only");
    // Without this check, id() could hand back the transparent texture's name and its pixel would
    // be read instead.
    if (!loaded() || width_ == 0 || height_ == 0) throw std::runtime_error("Texture::ReadPixels: " + name_ + " is not loaded");
    GLuint tex = id();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    // Sized after id(), because the upload in there may have shrunk the texture.
    Image out(width_, height_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    glDeleteFramebuffers(1, &fbo);
    GLContext::Check("Texture::ReadPixels");
    return out;
}

}  // namespace engine

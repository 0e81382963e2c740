#include "engine/platform/web/WebImages.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Jobs.h"
#include "engine/platform/services/PhotoPicker.h"
#include "engine/render/PlatformImageDecoder.h"

namespace engine {
namespace {

// The file chooser, opened within the moment the browser allows after the player's tap. The
// chosen file is copied into /tmp/photos (only the last one is kept) and the pick's state is
// Module.polyPhotoPick: 0 while the chooser is open, 1 with the file's path, -1 when the player
// backed out. A file above `maxBytes` is not read: it stands there by its size only, which is
// all the game looks at before refusing it.
EM_JS(void, poly_web_open_photo_chooser, (double maxBytes), {
    var pick = {state: 0};
    Module.polyPhotoPick = pick;
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/png,image/jpeg,image/gif,image/bmp,.png,.jpg,.jpeg,.gif,.bmp';
    input.style.display = 'none';
    document.body.appendChild(input);
    var over = function (state, path) {
        if (pick.state !== 0) return;
        pick.path = path;
        pick.state = state;
        input.remove();
    };
    input.addEventListener('cancel', function () { over(-1); });
    input.addEventListener('change', function () {
        var file = input.files && input.files[0];
        if (!file) return over(-1);
        var dir = '/tmp/photos';
        try { FS.mkdirTree(dir); } catch (e) {}
        FS.readdir(dir).forEach(function (name) {
            if (name !== '.' && name !== '..') FS.unlink(dir + '/' + name);
        });
        var path = dir + '/' + (file.name.split('/').join('_').split(String.fromCharCode(0)).join('_') || 'photo');
        if (file.size > maxBytes) {
            FS.writeFile(path, new Uint8Array(0));
            FS.lookupPath(path).node.usedBytes = file.size;
            return over(1, path);
        }
        file.arrayBuffer().then(function (buffer) {
            FS.writeFile(path, new Uint8Array(buffer));
            over(1, path);
        }).catch(function (err) {
            console.warn('polypuzzle: cannot read the chosen photo: ' + err);
            over(-1);
        });
    });
    input.click();
});

// The pick's state: 0 while the chooser is open, -1 when the player backed out, else the length
// of the chosen file's path plus one (poly_web_take_photo_path then takes it).
EM_JS(int, poly_web_photo_pick_state, (), {
    var pick = Module.polyPhotoPick;
    if (!pick || pick.state === 0) return 0;
    if (pick.state !== 1) {
        Module.polyPhotoPick = null;
        return -1;
    }
    return lengthBytesUTF8(pick.path) + 1;
});

EM_JS(void, poly_web_take_photo_path, (char* out, int room), {
    stringToUTF8(Module.polyPhotoPick.path, out, room);
    Module.polyPhotoPick = null;
});

class WebPhotoPicker : public PhotoPicker {
public:
    // The page has no folder of photos: the browser's chooser is the picker.
    std::vector<PhotoCandidate> Candidates(size_t) override { return {}; }
    bool HasSystemPicker() const override { return true; }
    void PickWithSystem(std::function<void(std::optional<std::string>)> done) override {
        // A pick still open is dropped for the new one.
        done_ = std::move(done);
        if (pollId_ == 0) pollId_ = Engine::AddPoll([this] { Poll(); });
        poly_web_open_photo_chooser(256.0 * 1024 * 1024);
    }
    ~WebPhotoPicker() override {
        if (pollId_ != 0) Engine::RemoveHook(pollId_);
    }

private:
    void Poll() {
        if (!done_) return;
        const int state = poly_web_photo_pick_state();
        if (state == 0) return;
        auto done = std::move(done_);
        done_ = nullptr;
        std::optional<std::string> chosen;
        if (state > 0) {
            std::string path(static_cast<size_t>(state), '\0');
            poly_web_take_photo_path(path.data(), state);
            path.resize(static_cast<size_t>(state) - 1);
            chosen = std::move(path);
        }
        done(chosen);
    }

    std::function<void(std::optional<std::string>)> done_;
    int pollId_ = 0;
};

// The browser decodes the bytes known by `key` (Module.polyDecodes): 0 while it decodes (the
// first ask starts it), 1 with the size in *w, *h, -1 when it cannot (the entry is dropped, so a
// later ask tries again). Decodes nobody came back for are forgotten after a while.
EM_JS(int, poly_web_decode_image, (const char* keyText, const uint8_t* data, int size, int* w, int* h), {
    var key = UTF8ToString(keyText);
    var all = Module.polyDecodes || (Module.polyDecodes = new Map());
    var now = Date.now();
    all.forEach(function (d, k) { if (d.state !== 0 && now - d.at > 30000) all.delete(k); });
    var d = all.get(key);
    if (!d) {
        d = {state: 0, at: now};
        all.set(key, d);
        Module.polyImagesDecoded = (Module.polyImagesDecoded || 0) + 1;
        var blob = new Blob([HEAPU8.slice(data, data + size)]);
        createImageBitmap(blob, {imageOrientation: 'from-image', premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
            .then(function (bitmap) {
                var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
                var g = canvas.getContext('2d', {willReadFrequently: true});
                g.drawImage(bitmap, 0, 0);
                d.pixels = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
                d.w = bitmap.width;
                d.h = bitmap.height;
                bitmap.close();
                d.state = 1;
                d.at = Date.now();
            })
            .catch(function (err) {
                d.error = String(err && err.message || err);
                d.state = -1;
                d.at = Date.now();
            });
        return 0;
    }
    if (d.state === 1) {
        HEAP32[w >> 2] = d.w;
        HEAP32[h >> 2] = d.h;
    } else if (d.state === -1) {
        console.log('polypuzzle: the browser cannot decode the image: ' + d.error);
        all.delete(key);
    }
    return d.state;
});

// Copies the decoded pixels of `key` to `out` and forgets them.
EM_JS(void, poly_web_take_image, (const char* keyText, uint8_t* out), {
    var key = UTF8ToString(keyText);
    HEAPU8.set(Module.polyDecodes.get(key).pixels, out);
    Module.polyDecodes.delete(key);
});

// The bytes' name for the browser's table of decodes: their length and FNV-1a hash.
std::string KeyOf(const uint8_t* bytes, size_t size) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    char key[48];
    std::snprintf(key, sizeof key, "%zu-%016llx", size, static_cast<unsigned long long>(h));
    return key;
}

DecodedImage DecodeWithBrowser(const uint8_t* bytes, size_t size) {
    if (size > 0x7fffffff) throw std::runtime_error("image file too large");
    const std::string key = KeyOf(bytes, size);
    int w = 0, h = 0;
    const int state = poly_web_decode_image(key.c_str(), bytes, static_cast<int>(size), &w, &h);
    if (state == 0) throw JobNotReady{};
    if (state < 0 || w <= 0 || h <= 0) throw std::runtime_error("the browser cannot decode the image");
    DecodedImage out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    poly_web_take_image(key.c_str(), out.rgba.data());
    return out;
}

}  // namespace

void InstallWebImages() {
    PhotoPicker::SetCurrent(std::make_unique<WebPhotoPicker>());
    PlatformImageDecoder::Set(DecodeWithBrowser);
}

}  // namespace engine

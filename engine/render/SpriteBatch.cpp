/*
 * Gathers triangles on the CPU and sends them to GL in as few draw calls as changes of state and
 * clip allow. Between Begin and End, the drawing methods reserve room through Allocate, and Flush
 * appends the waiting run to a streaming buffer at a cursor that moves on through the frame.
 * BeginStatic and EndStatic divert the same drawing methods into a StaticGeometry, whose buffers
 * are drawn again while its key holds. BeginFrame rewinds the cursors and must run outside Begin
 * and End.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/render/Font.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderable.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace engine {

// Mixes bit patterns, not values, so 0.0 and -0.0 feed different bits into the key although they
// compare equal. The order of the values matters too.
uint64_t KeyMixFloats(uint64_t h, const float* values, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &values[i], sizeof bits);
        h = KeyMix(h, bits);
    }
    return h;
}

// Adding 0.5 before the cast truncates gives rounding to nearest: 0.5 becomes 127.5 + 0.5 = 128,
// and 1.0 becomes 255.5, stored as 255. Without the clamp, values outside 0 to 1 would not fit a
// byte.
glm::u8vec4 PackColor(const glm::vec4& c) {
    glm::vec4 k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(k);
}

namespace {

// A vertex array over `vbo` and `ibo` in the layout of Vertex.
GLuint MakeVertexArray(GLuint vbo, GLuint ibo) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // The attribute pointers below capture the buffer bound here, while the index buffer binding
    // is itself part of the vertex array. Both must therefore be bound before the layout is
    // described.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    return vao;
}

}  // namespace

StaticGeometry::~StaticGeometry() { Release(); }

// GL names are deleted only while the context generation that made them is alive; in a newer
// context the same numbers could belong to other objects. The last key seen is left alone, so the
// next BeginStatic with that key refills at once.
void StaticGeometry::Release() {
    if (vao_ && GLContext::alive(generation_)) {
        GLuint vao = vao_, bufs[2] = {vbo_, ibo_};
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(2, bufs);
    }
    vao_ = vbo_ = ibo_ = 0;
    generation_ = 0;
    filled_ = false;
    parts_.clear();
    vertexCount_ = 0;
}

// A fill that produced no parts needs no GL objects, so it still counts as held after its context
// is gone.
bool StaticGeometry::Holds(uint64_t key) const {
    if (!filled_ || key_ != key) return false;
    return parts_.empty() || (vao_ && GLContext::alive(generation_));
}

// Makes no GL calls, so a batch can be constructed before there is a context; the buffers come
// with the first Flush that has indices.
SpriteBatch::SpriteBatch() {
    vertices_.reserve(4096);
    indices_.reserve(8192);
}

SpriteBatch::~SpriteBatch() { ReleaseBuffers(); }

void SpriteBatch::ReleaseBuffers() {
    if (vao_ && GLContext::alive(generation_)) {
        GLuint vao = vao_, bufs[2] = {vbo_, ibo_};
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(2, bufs);
    }
    vao_ = vbo_ = ibo_ = 0;
    generation_ = 0;
    vertexCapacity_ = indexCapacity_ = 0;
}

// Names from a dead context are forgotten, not deleted. The zero capacities make the fit test in
// Flush fail, which gives the new buffers storage before anything is written to them.
void SpriteBatch::EnsureBuffers() {
    if (vao_ && GLContext::alive(generation_)) return;
    vao_ = vbo_ = ibo_ = 0;
    vertexCapacity_ = indexCapacity_ = 0;  // new buffers have no storage yet
    GLuint bufs[2] = {0, 0};
    glGenBuffers(2, bufs);
    vbo_ = bufs[0];
    ibo_ = bufs[1];
    vao_ = MakeVertexArray(vbo_, ibo_);
    generation_ = GLContext::generation();
}

// Passing null to glBufferData detaches the old storage, so draws already issued keep their data
// while new data is written without waiting for them. The batch's vertex array must be bound, as
// Flush does, because the index buffer binding is recorded in it.
void SpriteBatch::Renew(size_t vertexCapacity, size_t indexCapacity) {
    vertexCapacity_ = vertexCapacity;
    indexCapacity_ = indexCapacity;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_ * sizeof(uint32_t)), nullptr,
                 GL_DYNAMIC_DRAW);
    ++renewals_;
}

// The peaks remember the largest finished frame, so the next renewal can hold a whole frame of
// that size. The renewal itself waits for the first Flush, so a batch that draws nothing gets no
// new storage.
void SpriteBatch::BeginFrame() {
    if (drawing_) throw std::logic_error("SpriteBatch::BeginFrame while drawing");
    peakVertices_ = std::max(peakVertices_, frameVertices_);
    peakIndices_ = std::max(peakIndices_, frameIndices_);
    frameVertices_ = frameIndices_ = 0;
    renewPending_ = vertexCursor_ > 0 || indexCursor_ > 0;
    vertexCursor_ = indexCursor_ = 0;
}

// The cursors are not reset here: several cameras drawn in one frame append to the same storage.
// Geometry left from an earlier pass is dropped.
void SpriteBatch::Begin(const glm::mat4& viewProjection, const glm::ivec4& viewport, const Camera* camera) {
    if (drawing_) throw std::logic_error("SpriteBatch::Begin while drawing");
    drawing_ = true;
    viewProj_ = viewProjection;
    viewport_ = viewport;
    camera_ = camera;
    clips_.clear();
    vertices_.clear();
    indices_.clear();
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    ApplyScissor();
}

// Does nothing when not drawing. After an exception during a fill, the captured geometry must go
// before Flush, because its indices count from zero and not from the stream's cursor.
void SpriteBatch::End() {
    if (!drawing_) return;
    if (capture_) {  // a fill that threw: what it made is dropped
        capture_ = nullptr;
        captureParts_.clear();
        vertices_.clear();
        indices_.clear();
    }
    Flush();
    glDisable(GL_SCISSOR_TEST);
    drawing_ = false;
    camera_ = nullptr;
}

// During a capture a part's count stays 0 until the next part opens or the fill ends. Six indices
// in one state and then twelve in another give parts (first 0, count 6) and (first 6, count 12).
void SpriteBatch::SetState(const BatchState& state) {
    if (capture_) {  // kept geometry changes state between parts of its own, drawn in order
        if (captureParts_.empty() || !(captureParts_.back().state == state)) {
            if (!captureParts_.empty()) captureParts_.back().count = indices_.size() - captureParts_.back().first;
            captureParts_.push_back({state, indices_.size(), 0});
        }
        state_ = state;
        return;
    }
    if (!(state == state_)) {
        // The waiting triangles were made for the old state and Flush binds state_, so this has to
        // come before the assignment.
        Flush();
        state_ = state;
    }
}

// The returned pointers hold until the next Allocate or Flush, since the vectors may move or be
// cleared. With the cursor at 100 and 8 vertices waiting, the base is 108; in a capture it would
// be 8, as kept buffers start at zero.
SpriteBatch::Allocation SpriteBatch::Allocate(const BatchState& state, size_t vertexCount, size_t indexCount) {
    if (!drawing_) throw std::logic_error("SpriteBatch: drawing outside a camera");
    SetState(state);
    // Sizes are read after SetState, which may have flushed and emptied both vectors.
    const size_t v0 = vertices_.size(), i0 = indices_.size();
    vertices_.resize(v0 + vertexCount);
    indices_.resize(i0 + indexCount);
    // Indices point into the buffer: the flush writes this run of vertices at the cursor.
    return {vertices_.data() + v0, indices_.data() + i0, static_cast<uint32_t>((capture_ ? 0 : vertexCursor_) + v0)};
}

// The caller's indices count from the start of its own span; the base moves them to where the
// vertices will lie in the buffer.
void SpriteBatch::DrawTriangles(const BatchState& state, std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    auto a = Allocate(state, vertices.size(), indices.size());
    std::copy(vertices.begin(), vertices.end(), a.vertices);
    for (size_t i = 0; i < indices.size(); ++i) a.indices[i] = indices[i] + a.base;
}

void SpriteBatch::DrawQuad(const std::array<glm::vec3, 4>& c, const glm::vec4& color, Texture* texture, const glm::vec4& uv) {
    DrawQuad(c, std::array<glm::vec4, 4>{color, color, color, color}, texture, uv);
}

void SpriteBatch::DrawQuad(const std::array<glm::vec3, 4>& c, const std::array<glm::vec4, 4>& colors, Texture* texture,
                           const glm::vec4& uv) {
    BatchState s;
    s.shader = texture ? ShaderKind::Textured : ShaderKind::Color;
    s.texture = texture;
    auto a = Allocate(s, 4, 6);
    // Corner 0 takes (uv.x, uv.y) and corner 2, diagonally opposite, takes (uv.z, uv.w), so the
    // corners must be given in order around the quad.
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    for (int i = 0; i < 4; ++i) a.vertices[i] = {c[i], PackColor(colors[i]), uvs[i]};
    const uint32_t q[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) a.indices[i] = a.base + q[i];
}

void SpriteBatch::DrawText(Font& font, std::string_view utf8, const glm::mat4& localToWorld,
                           const TextLayoutSettings& settings, const glm::vec4& color) {
    DrawTextLayout(font, LayoutText(font, utf8, settings), localToWorld, color);
}

void SpriteBatch::DrawTextLayout(Font& font, const TextLayout& layout, const glm::mat4& m, const glm::vec4& color) {
    // Returning before Allocate keeps an empty text from changing state and so from splitting the
    // batch.
    if (layout.quads.empty()) return;
    BatchState s{ShaderKind::Text, font.atlas().get(), BlendMode::Alpha};
    auto a = Allocate(s, layout.quads.size() * 4, layout.quads.size() * 6);
    const glm::u8vec4 col = PackColor(color);
    for (size_t k = 0; k < layout.quads.size(); ++k) {
        const GlyphQuad& g = layout.quads[k];
        Vertex* v = a.vertices + k * 4;
        auto P = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
        // The glyph's lower y takes uv.w and its upper y takes uv.y, so v runs against the
        // layout's y.
        v[0] = {P(g.min.x, g.min.y), col, {g.uv.x, g.uv.w}};
        v[1] = {P(g.min.x, g.max.y), col, {g.uv.x, g.uv.y}};
        v[2] = {P(g.max.x, g.max.y), col, {g.uv.z, g.uv.y}};
        v[3] = {P(g.max.x, g.min.y), col, {g.uv.z, g.uv.w}};
        // With a base of 108, the second glyph starts at 112 and uses indices 112, 113, 114 and
        // 112, 114, 115.
        const uint32_t b = a.base + static_cast<uint32_t>(k * 4);
        uint32_t* i = a.indices + k * 6;
        i[0] = b; i[1] = b + 1; i[2] = b + 2; i[3] = b; i[4] = b + 2; i[5] = b + 3;
    }
}

void SpriteBatch::DrawRenderable(Renderable& renderable) { renderable.Emit(*this); }

// Nested clips can only narrow: (80, 50, 40, 20) inside (0, 0, 100, 100) becomes (80, 50, 20, 20),
// and rectangles that do not meet get a zero size, which draws nothing. Captures refuse clips
// because a kept part records its state but no rectangle.
void SpriteBatch::PushClipRect(const glm::ivec4& rect) {
    if (capture_) throw std::logic_error("SpriteBatch: a clip inside kept geometry");
    Flush();
    glm::ivec4 r = rect;
    if (!clips_.empty()) {
        const glm::ivec4& o = clips_.back();
        int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        int x1 = std::min(r.x + r.z, o.x + o.z), y1 = std::min(r.y + r.w, o.y + o.w);
        r = glm::ivec4(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }
    clips_.push_back(r);
    if (drawing_) ApplyScissor();
}

void SpriteBatch::PopClipRect() {
    if (clips_.empty()) throw std::logic_error("SpriteBatch::PopClipRect without a clip");
    if (capture_) throw std::logic_error("SpriteBatch: a clip inside kept geometry");
    // Triangles drawn under this clip must go out while its scissor is still set.
    Flush();
    clips_.pop_back();
    if (drawing_) ApplyScissor();
}

void SpriteBatch::ApplyScissor() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const glm::ivec4& r = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    // The outermost clip is stored as given, so a negative size is caught here; glScissor would
    // reject it as an error.
    glScissor(r.x, r.y, std::max(0, r.z), std::max(0, r.w));
}

// Sets program, matrix, texture and blending on each call, so nothing depends on what other GL
// code left bound. A textured or text state without a texture samples the white one.
void SpriteBatch::BindState(const BatchState& state) {
    const auto& prog = ShaderLibrary::Get(state.shader);
    glUseProgram(prog.id);
    glUniformMatrix4fv(prog.viewProj, 1, GL_FALSE, &viewProj_[0][0]);
    if (state.shader != ShaderKind::Color) {
        Texture* tex = state.texture ? state.texture : Texture::White().get();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex->id());
        glUniform1i(prog.texture, 0);
    }
    // Additive drawing leaves the target's alpha as it was. The other mode adds source alpha with
    // factor one, so alpha 0.5 over an empty target stores 0.5, not 0.25.
    if (state.blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Returns true when the caller must emit the geometry and then call EndStatic, false when the kept
// copy was drawn. For keys 7, 7, 7, 9 the first call streams, the second fills, the third draws
// the kept copy and the fourth streams; a return to 7 still finds the copy.
bool SpriteBatch::BeginStatic(StaticGeometry& g, uint64_t key) {
    if (!drawing_) throw std::logic_error("SpriteBatch: drawing outside a camera");
    if (capture_) throw std::logic_error("SpriteBatch: kept geometry inside kept geometry");
    const bool again = g.seen_ && g.lastKey_ == key;
    g.lastKey_ = key;
    g.seen_ = true;
    if (g.Holds(key)) {
        // What is waiting in the stream comes earlier in draw order, so it goes out before the
        // kept parts.
        Flush();
        DrawKept(g);
        return false;
    }
    if (!again) return true;  // new or changing: through the stream this time
    // Must precede setting capture_, which turns Flush into a no-op; the capture also relies on
    // starting with empty vectors.
    Flush();
    capture_ = &g;
    captureParts_.clear();
    return true;
}

// Also called after a streamed pass, where capture_ is not this geometry and there is nothing to
// finish.
void SpriteBatch::EndStatic(StaticGeometry& g) {
    if (capture_ != &g) return;
    capture_ = nullptr;
    if (!captureParts_.empty()) captureParts_.back().count = indices_.size() - captureParts_.back().first;
    g.parts_ = std::move(captureParts_);
    captureParts_.clear();
    // A state that was set but received no indices would otherwise cost an empty draw call.
    std::erase_if(g.parts_, [](const StaticGeometry::Part& p) { return p.count == 0; });
    g.key_ = g.lastKey_;
    g.filled_ = true;
    g.vertexCount_ = vertices_.size();
    ++g.fills_;
    if (!g.parts_.empty()) {
        if (!g.vao_ || !GLContext::alive(g.generation_)) {
            GLuint bufs[2] = {0, 0};
            glGenBuffers(2, bufs);
            g.vbo_ = bufs[0];
            g.ibo_ = bufs[1];
            g.vao_ = MakeVertexArray(g.vbo_, g.ibo_);
            g.generation_ = GLContext::generation();
        }
        glBindVertexArray(0);  // the index buffer binding belongs to the bound vertex array
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
        uploadedBytes_ += static_cast<int64_t>(vertices_.size() * sizeof(Vertex) + indices_.size() * sizeof(uint32_t));
    }
    vertices_.clear();
    indices_.clear();
    DrawKept(g);
}

// Uses the matrix of the current Begin, so a moved camera needs no refill. Offsets are in bytes: a
// part starting at index 6 is drawn from byte 24.
void SpriteBatch::DrawKept(const StaticGeometry& g) {
    for (const auto& part : g.parts_) {
        BindState(part.state);
        glBindVertexArray(g.vao_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(part.first * sizeof(uint32_t)));
        ++drawCalls_;
        triangles_ += static_cast<int64_t>(part.count / 3);
    }
    glBindVertexArray(0);
}

void SpriteBatch::Flush() {
    if (capture_) return;  // kept geometry is sent whole when its fill ends
    if (indices_.empty()) {
        // Vertices that no index refers to cannot draw anything and are dropped.
        vertices_.clear();
        return;
    }
    EnsureBuffers();
    BindState(state_);
    glBindVertexArray(vao_);
    const size_t nv = vertices_.size(), ni = indices_.size();
    const bool fits = vertexCursor_ + nv <= vertexCapacity_ && indexCursor_ + ni <= indexCapacity_;
    if (renewPending_ || !fits) {
        // Fresh storage, written from its start: the indices made for the old cursor move down.
        if (vertexCursor_ > 0) {
            // All waiting indices were made with the current cursor, which moves only when the
            // vectors are emptied. With the cursor at 4000, a quad's 4000 to 4003 become 0 to 3.
            const auto shift = static_cast<uint32_t>(vertexCursor_);
            for (uint32_t& i : indices_) i -= shift;
        }
        vertexCursor_ = indexCursor_ = 0;
        size_t vcap = std::max(peakVertices_, vertexCapacity_), icap = std::max(peakIndices_, indexCapacity_);
        if (!fits) {  // this frame is larger than any before it: grow by half again at least
            // With 4096 vertices of capacity and peak, a run of 5000 gets max(6144, 5000, 4096) =
            // 6144.
            vcap = std::max({vcap + vcap / 2, nv, size_t{4096}});
            icap = std::max({icap + icap / 2, ni, size_t{8192}});
        }
        Renew(vcap, icap);
        renewPending_ = false;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexCursor_ * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(nv * sizeof(Vertex)), vertices_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indexCursor_ * sizeof(uint32_t)),
                    static_cast<GLsizeiptr>(ni * sizeof(uint32_t)), indices_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ni), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(indexCursor_ * sizeof(uint32_t)));
    glBindVertexArray(0);
    ++drawCalls_;
    triangles_ += static_cast<int64_t>(ni / 3);
    uploadedBytes_ += static_cast<int64_t>(nv * sizeof(Vertex) + ni * sizeof(uint32_t));
    // Moving past the written range keeps later flushes off data that earlier draws may still be
    // reading, and gives Allocate its next base.
    vertexCursor_ += nv;
    indexCursor_ += ni;
    // Unlike the cursors, these totals are not reset by a renewal within the frame, so the peak
    // covers the whole frame.
    frameVertices_ += nv;
    frameIndices_ += ni;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine

/*
 * Runs a burst of particles and draws each as a textured square facing the camera. Play replaces
 * the live particles with a new ring at the object's position, Update ages and moves them by the
 * frame time, and Emit works out size and fade from age alone. Particles store world positions, so
 * the transform is read only in Play.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// A white disc with a soft rim, made once.
Texture* SoftDisc() {
    static std::shared_ptr<Texture> tex = [] {
        const int n = 32;
        Image img(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Solid out to 0.65 of the radius, then falling to clear at the rim: r = 0.825
                // gives 0.5. The clamp also clears the corners, where r exceeds 1.
                float a = std::clamp((1.0f - r) / 0.35f, 0.0f, 1.0f);
                img.SetPixel(x, y, glm::u8vec4(255, 255, 255, static_cast<uint8_t>(a * 255)));
            }
        auto t = Texture::FromImage(std::move(img));
        t->SetName("particle disc");
        return t;
    }();
    return tex.get();
}

// Returns a value from 0 up to but not including 1, using the low 24 bits, which a float holds
// exactly. The state must never be zero, as xorshift would then stay at zero.
float Next(uint32_t& s) {  // xorshift; the look of a burst needs no better randomness
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xFFFFFF) / static_cast<float>(0x1000000);
}
}  // namespace

void ParticleBurst::Play() {
    particles_.clear();
    const glm::vec3 origin = transform()->position();
    for (int i = 0; i < count_; ++i) {
        // Evenly around the circle with a little jitter, so a burst always looks round.
        float angle = (i + 0.5f * Next(seed_)) / std::max(1, count_) * 6.2831853f;
        // Speeds spread over 60 to 100 percent of speed_, so 36 to 60 at the default of 60.
        float sp = speed_ * (0.6f + 0.4f * Next(seed_));
        particles_.push_back({origin, glm::vec3(std::cos(angle), std::sin(angle), 0) * sp, 0.0f});
    }
}

void ParticleBurst::Simulate(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // Removal comes after ageing, so a particle that reaches its lifetime in this step is not
    // drawn again.
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime_; });
}

void ParticleBurst::Update() { Simulate(Time::deltaTime()); }

void ParticleBurst::Emit(SpriteBatch& batch) {
    if (particles_.empty()) return;
    glm::vec3 right(1, 0, 0), up(0, 1, 0);
    if (const Camera* cam = batch.camera()) {
        // The first two columns of the inverse view matrix are the camera's right and up axes in
        // world space; without a camera the squares lie in the xy plane.
        glm::mat4 inv = glm::inverse(cam->worldToCameraMatrix());
        right = glm::vec3(inv[0]);
        up = glm::vec3(inv[1]);
    }
    BatchState state{ShaderKind::Textured, SoftDisc(), BlendMode::Alpha};
    auto a = batch.Allocate(state, particles_.size() * 4, particles_.size() * 6);
    for (size_t k = 0; k < particles_.size(); ++k) {
        const Particle& p = particles_[k];
        // Clamped because the lifetime can be shortened after the last Simulate, leaving particles
        // older than it. SetLifetime keeps the divisor above zero.
        const float t = std::clamp(p.age / lifetime_, 0.0f, 1.0f);
        // endSize_ is a factor on the start size: with 8 and 0.3, the half size goes from 4
        // through 2.6 at mid-life to 1.2.
        const float half = 0.5f * startSize_ * glm::mix(1.0f, endSize_, t);
        glm::vec4 c = startColor_;
        if (fade_) c.a *= 1.0f - t;
        const glm::u8vec4 col = PackColor(c);
        const glm::vec3 r = right * half, u = up * half;
        Vertex* v = a.vertices + k * 4;
        v[0] = {p.position - r - u, col, {0, 0}};
        v[1] = {p.position - r + u, col, {0, 1}};
        v[2] = {p.position + r + u, col, {1, 1}};
        v[3] = {p.position + r - u, col, {1, 0}};
        const uint32_t b = a.base + static_cast<uint32_t>(k * 4);
        uint32_t* i = a.indices + k * 6;
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        i[0] = b; i[1] = b + 1; i[2] = b + 2; i[3] = b; i[4] = b + 2; i[5] = b + 3;
    }
}

}  // namespace engine

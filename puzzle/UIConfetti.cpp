#include "puzzle/UIConfetti.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace {

float Next(uint32_t& s) {  // xorshift: the look of a burst needs no better randomness
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xFFFFFF) / static_cast<float>(0x1000000);
}

constexpr float kGravity = -1400;  // reference pixels per second squared
constexpr float kDrag = 0.6f;      // share of the speed lost per second, so snips flutter down

const glm::vec4 kColours[] = {{0.96f, 0.45f, 0.38f, 1}, {0.98f, 0.78f, 0.25f, 1}, {0.18f, 0.66f, 0.62f, 1},
                              {0.36f, 0.52f, 0.90f, 1}, {0.74f, 0.40f, 0.82f, 1}, {1, 1, 1, 1}};

}  // namespace

void UIConfetti::Play() {
    snips_.clear();
    engine::RectTransform* rt = rectTransform();
    const engine::Rect r = rt ? rt->rect() : engine::Rect{-360, -640, 720, 1280};
    for (int i = 0; i < COUNT; ++i) {
        // Half from each bottom corner, thrown up and inwards.
        const bool left = i % 2 == 0;
        const glm::vec2 from(left ? r.min().x : r.max().x, r.min().y + r.height * 0.15f);
        const float angle = glm::radians(60.0f + 25.0f * Next(seed_));
        const float speed = 1300.0f + 700.0f * Next(seed_);
        const glm::vec2 v(std::cos(angle) * speed * (left ? 1.0f : -1.0f), std::sin(angle) * speed);
        Snip s;
        s.position = from;
        s.velocity = v;
        s.size = {14 + 10 * Next(seed_), 8 + 6 * Next(seed_)};
        s.angle = 6.2831853f * Next(seed_);
        s.spin = (Next(seed_) - 0.5f) * 16.0f;
        s.age = 0;
        s.life = LIFETIME * (0.7f + 0.3f * Next(seed_));
        s.color = kColours[i % std::size(kColours)];
        snips_.push_back(s);
    }
}

void UIConfetti::Update() {
    if (snips_.empty()) return;
    const float dt = std::min(engine::Time::deltaTime(), 0.1f);
    for (Snip& s : snips_) {
        s.age += dt;
        s.velocity.y += kGravity * dt;
        s.velocity *= std::max(0.0f, 1.0f - kDrag * dt);
        s.position += s.velocity * dt;
        s.angle += s.spin * dt;
    }
    std::erase_if(snips_, [](const Snip& s) { return s.age >= s.life; });
}

void UIConfetti::PopulateMesh(engine::UiMesh& mesh, float alpha) const {
    for (const Snip& s : snips_) {
        // A snip turning about its long axis shows its width shrinking and growing.
        const float flip = std::cos(s.angle * 1.7f);
        const glm::vec2 half(s.size.x * 0.5f, s.size.y * 0.5f * std::max(0.2f, std::abs(flip)));
        const float c = std::cos(s.angle), sn = std::sin(s.angle);
        auto at = [&](float x, float y) { return s.position + glm::vec2(x * c - y * sn, x * sn + y * c); };
        const glm::vec2 p[4] = {at(-half.x, -half.y), at(-half.x, half.y), at(half.x, half.y), at(half.x, -half.y)};
        const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        glm::vec4 colour = s.color * color() * tint();
        // The last fifth of a snip's life fades it out.
        colour.a *= alpha * std::clamp((s.life - s.age) / (s.life * 0.2f), 0.0f, 1.0f);
        mesh.AddQuad(p, uv, colour);
    }
}

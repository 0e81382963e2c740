#pragma once
// A small burst of soft round particles thrown out from the object's position, shrinking and
// fading over their lifetime (the flash when a piece snaps into place). Play() starts a new
// burst; particles live in world space, so moving the object afterwards leaves them be.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderable.h"

namespace engine {

class ParticleBurst : public Renderable {
public:
    int count() const { return count_; }
    void SetCount(int n) { count_ = n > 0 ? n : 0; }
    const glm::vec4& startColor() const { return startColor_; }
    void SetStartColor(const glm::vec4& c) { startColor_ = c; }
    float startSize() const { return startSize_; }  // diameter, world units
    void SetStartSize(float s) { startSize_ = s; }
    float lifetime() const { return lifetime_; }  // seconds
    void SetLifetime(float s) { lifetime_ = s > 0 ? s : 0.01f; }
    float speed() const { return speed_; }  // world units per second
    void SetSpeed(float s) { speed_ = s; }
    bool fade() const { return fade_; }  // alpha to zero over the lifetime
    void SetFade(bool f) { fade_ = f; }
    float endSizeFactor() const { return endSize_; }
    void SetEndSizeFactor(float f) { endSize_ = f; }

    void Play();
    void Stop() { particles_.clear(); }
    bool isPlaying() const { return !particles_.empty(); }
    int liveParticles() const { return static_cast<int>(particles_.size()); }
    // Moves the particles on by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

    void Emit(SpriteBatch& batch) override;
    int renderQueue() const override { return 2600; }

protected:
    void Update() override;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age;
    };
    int count_ = 12;
    glm::vec4 startColor_{1.0f};
    float startSize_ = 8.0f;
    float lifetime_ = 0.5f;
    float speed_ = 60.0f;
    bool fade_ = true;
    float endSize_ = 0.3f;
    std::vector<Particle> particles_;
    uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace engine

#pragma once
// The burst of confetti over a picture that was just finished: paper snips in the game's colours
// thrown up from the bottom corners, turning as they fall and fading at the end. One graphic draws
// every snip, so the burst costs one draw call; it draws nothing between bursts.
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Graphic.h"

class UIConfetti : public engine::Graphic {
public:
    static constexpr int COUNT = 90;
    static constexpr float LIFETIME = 2.6f;  // seconds of the longest-lived snip

    void Play();
    void Stop() { snips_.clear(); }
    bool isPlaying() const { return !snips_.empty(); }

    bool HitTest(glm::vec2) const override { return false; }
    void PopulateMesh(engine::UiMesh& mesh, float alpha) const override;

protected:
    void Update() override;

private:
    struct Snip {
        glm::vec2 position, velocity, size;
        float angle, spin, age, life;
        glm::vec4 color;
    };
    std::vector<Snip> snips_;
    uint32_t seed_ = 0x2545f491u;
};

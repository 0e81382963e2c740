#pragma once
// The pop-up that flies a copy of the thumbnail from its list to the middle of the board when a
// picture opens (growing to the picture's size on the board), and back into the list, shrinking to the thumbnail's
// size, when the player leaves the picture.
#include <glm/glm.hpp>
#include <memory>

#include "common/UIFloatDialog.h"
#include "engine/anim/Ease.h"

namespace engine {
class Camera;
class RawImage;
class Texture;
}  // namespace engine
class UIBoard;

class UILoadingPicture : public UIFloatDialog {
public:
    static constexpr const char* TEMPLATE_NAME = "UILoadingPicture";
    static constexpr float BOARD_SIZE = 500;
    static constexpr float THUMBNAIL_SIZE = 280;
    static constexpr float DAILY_THUMBNAIL_SIZE = 270;

    // A tween of the image's local position and one of its size; durations come from the template.
    struct PositionTween {
        glm::vec3 from{0}, to{0};
        float duration = 0.4f;
        engine::Ease ease = engine::Ease::OutQuad;
    };
    struct SizeTween {
        glm::vec2 from{0}, to{0};
        float duration = 0.4f;
        engine::Ease ease = engine::Ease::OutQuad;
    };

    engine::RawImage* mGrayImage = nullptr;
    PositionTween mGrayImagePos;
    SizeTween mGrayImageRect;

    // The flight, filled by whoever opens the picture before it is placed: the cameras that place
    // the board's middle on the interface, the board whose camera goes home, the thumbnail's
    // picture (hidden while its copy flies) and whether it is a daily thumbnail (a smaller one).
    engine::Camera* gameCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    UIBoard* board = nullptr;
    engine::Ref<engine::RawImage> thumbnailImage;
    bool dailyThumbnail = false;

    // `position`: the thumbnail's world position; `isBack`: the flight back into the list.
    void SetBeginPos(const glm::vec3& position, bool isBack);
    void SetGrayImage(std::shared_ptr<engine::Texture> texture);

    // The middle of the board, (0, 64, 0.1) in the board's world, in the image parent's space.
    glm::vec3 BoardCentreLocal() const;
    // The image's size over the board as the game camera shows it now: BOARD_SIZE where the
    // picture spans 512 units of a portrait window, more where a wide window shows it closer.
    float BoardSizeLocal() const;

protected:
    void Start() override;

private:
    engine::Routine PlayTweens();
    engine::Routine FinishBack(engine::Component* picture, float after);
};

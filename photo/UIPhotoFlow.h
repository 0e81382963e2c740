#pragma once
// The way from a photo to a new picture, over whatever screen is showing: the picker of the
// player's photos (thumbnails of the newest first), the difficulty card with a preview of the
// photo and a square frame the player drags to choose the part that becomes the picture, then a
// progress bar with a cancel button while the picture is made off the frame loop, or a message
// when the photo cannot be used. The scene builder makes the panels and hands their parts over;
// a dropped image file starts at the difficulty card.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Jobs.h"
#include "engine/platform/services/PhotoPicker.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class RawImage;
class RectTransform;
class Text;
class Texture;
class Transform;
}  // namespace engine

class UIPhotoFlow : public engine::Component {
public:
    enum class Step { Closed, Picker, Difficulty, Converting, Message };
    static constexpr int kDefaultDifficulty = 1;  // Medium
    static constexpr int kPickerThumbnailSide = 256;
    static constexpr int kPreviewSide = 1024;

    // --- parts, made by the scene builder ---
    engine::GameObject* pickerPanel = nullptr;
    engine::Transform* pickerGrid = nullptr;
    engine::Text* pickerEmpty = nullptr;  // shown when no photo is found
    // One picker cell in the game's look: returns the image its thumbnail goes into.
    std::function<engine::RawImage*(engine::Transform* grid, const engine::PhotoCandidate&, std::function<void()> tap)>
        makePickerCell;
    engine::GameObject* difficultyPanel = nullptr;
    engine::RectTransform* previewBox = nullptr;  // the largest area the preview may take
    engine::RawImage* preview = nullptr;          // sized to the photo's shape inside the box
    engine::RectTransform* cropFrame = nullptr;   // a square child of the preview
    std::vector<engine::GameObject*> difficultyMarks;  // the selection mark of each difficulty
    engine::GameObject* progressPanel = nullptr;
    engine::RectTransform* progressFill = nullptr;  // stretched by the progress
    float progressWidth = 0;                        // the fill's width at 100 %
    engine::Text* progressText = nullptr;
    engine::GameObject* messagePanel = nullptr;
    engine::Text* messageText = nullptr;

    // A new picture is listed: the builder opens it.
    std::function<void(const std::string& name)> onPictureMade;
    // Whether a flow may start now (not while a picture is being played).
    std::function<bool()> canStart;

    // The picker (or the platform's own).
    void Open();
    void ChoosePhoto(const std::string& path);
    void ChooseDifficulty(int index);
    // Moves the square frame by a distance in the preview's units; it stays on the photo.
    void MoveCrop(glm::vec2 delta);
    void StartConversion();
    void CancelConversion();
    // One step back: the difficulty card goes back to the picker, the picker and a message close.
    void Back();
    void Close();

    Step step() const { return step_; }
    int difficulty() const { return difficulty_; }
    const std::string& photoPath() const { return photoPath_; }
    const engine::JobHandle& job() const { return job_; }
    // The chosen square as fractions of the photo (x, y, w, h).
    std::array<double, 4> CropFractions() const;
    // Picker cells that have their thumbnail.
    int pickerThumbnails() const { return thumbnailsDone_; }
    const std::vector<engine::PhotoCandidate>& candidates() const { return candidates_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Show(Step step);
    void ShowMessage(const std::string& text);
    void LoadNextThumbnail();
    void LayoutPreview(int photoWidth, int photoHeight);
    void SetProgress(float share);

    Step step_ = Step::Closed;
    int difficulty_ = kDefaultDifficulty;
    std::string photoPath_;
    engine::JobHandle job_;
    engine::JobHandle previewJob_;
    engine::JobHandle thumbnailJob_;
    std::vector<engine::PhotoCandidate> candidates_;
    std::vector<engine::RawImage*> cells_;
    size_t nextThumbnail_ = 0;
    int thumbnailsDone_ = 0;
    glm::vec2 previewSize_{0};
    glm::vec2 frameOffset_{0};  // the frame's bottom-left corner from the preview's, in its units
    float frameSide_ = 0;
};

// On the crop frame: a drag moves it.
class UIPhotoCropDrag : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    UIPhotoFlow* flow = nullptr;
    engine::RectTransform* preview = nullptr;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& data) override;
};

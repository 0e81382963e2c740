/*
 * Runs the photo flow as a small state machine: Show records the step and switches the panels, and
 * Open, ChoosePhoto and StartConversion test that step before acting. Picker cells, the system
 * picker and dropped files all meet in ChoosePhoto, which loads a preview and lays out the crop
 * frame. StartConversion then combines the path, the difficulty and the frame, turned into
 * fractions of the photo, into one request. Slow work runs in jobs whose callbacks hold a Ref to
 * the component and test it before touching anything.
 */
#include "photo/UIPhotoFlow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lowpoly/RgbImage.h"
#include "photo/PhotoDecoder.h"
#include "photo/PhotoError.h"
#include "photo/PhotoImport.h"

namespace {

// RGBA rows bottom first, as the engine's textures take them.
std::shared_ptr<engine::Texture> ToTexture(const lowpoly::RgbImage& image) {
    // The cast comes first so that the whole product is computed in size_t, not in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y) {
        // Flips the rows: in an image 3 pixels high, source row 0 lands in row 2.
        const int row = image.height() - 1 - y;
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t* p = image.Pixel(x, y);
            uint8_t* o = &rgba[(static_cast<size_t>(row) * image.width() + x) * 4];
            o[0] = p[0], o[1] = p[1], o[2] = p[2], o[3] = 255;
        }
    }
    return engine::Texture::FromPixels(image.width(), image.height(), rgba);
}

// Result of the preview job. The photo's full size travels with the reduced image because the
// layout takes its proportions from it.
struct Preview {
    lowpoly::RgbImage image;
    int photoWidth = 0, photoHeight = 0;
};

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void UIPhotoFlow::Open() {
    // A running conversion keeps its progress panel, so opening is ignored until it ends. An unset
    // canStart counts as permission.
    if (step_ == Step::Converting) return;
    if (canStart && !canStart()) return;
    engine::PhotoPicker& picker = engine::PhotoPicker::Current();
    if (picker.HasSystemPicker()) {
        engine::Ref<UIPhotoFlow> self(this);
        picker.PickWithSystem([self](std::optional<std::string> path) {
            if (self && path) self->ChoosePhoto(*path);
        });
        // This route leaves the step and the candidate list untouched; the flow moves on only if
        // the callback brings a path.
        return;
    }
    // The list is read again on every opening: a photo saved meanwhile shows.
    if (thumbnailJob_) thumbnailJob_->Cancel();
    thumbnailJob_.reset();
    // makePickerCell hands back only the inner image, so the object removed is its parent. The
    // image therefore needs a wrapper of its own: placed directly in the grid, it would take the
    // grid with it.
    for (engine::RawImage* cell : cells_)
        if (cell) engine::Destroy(cell->transform()->parent() ? cell->transform()->parent()->gameObject() : cell->gameObject());
    cells_.clear();
    candidates_ = picker.Candidates();
    nextThumbnail_ = 0;
    thumbnailsDone_ = 0;
    for (const engine::PhotoCandidate& c : candidates_) {
        const std::string path = c.path;
        engine::Ref<UIPhotoFlow> self(this);
        // A null is stored when there is no factory, which keeps cells_ and candidates_ on the
        // same indices; the thumbnail callback relies on that.
        cells_.push_back(makePickerCell ? makePickerCell(pickerGrid, c, [self, path] {
            if (self) self->ChoosePhoto(path);
        })
                                        : nullptr);
    }
    if (pickerEmpty) pickerEmpty->gameObject()->SetActive(candidates_.empty());
    Show(Step::Picker);
    LoadNextThumbnail();
}

void UIPhotoFlow::LoadNextThumbnail() {
    // One photo at a time, so that a folder of large photos does not take every core.
    if (nextThumbnail_ >= candidates_.size()) return;
    // The index advances before the job starts, so a photo that fails is passed over and not tried
    // again.
    const size_t index = nextThumbnail_++;
    const std::string path = candidates_[index].path;
    engine::Ref<UIPhotoFlow> self(this);
    thumbnailJob_ = engine::Jobs::Run<lowpoly::RgbImage>(
        [path](engine::JobProgress&) { return PhotoDecoder::Fit(PhotoDecoder::Load(path), kPickerThumbnailSide); },
        [self, index](lowpoly::RgbImage& image) {
            if (!self) return;
            if (index < self->cells_.size() && self->cells_[index]) {
                self->cells_[index]->SetTexture(ToTexture(image));
                self->cells_[index]->SetColor({1, 1, 1, 1});
                // The cell keeps the photo's shape inside its square.
                auto* rect = static_cast<engine::RectTransform*>(self->cells_[index]->transform());
                const glm::vec2 box = rect->sizeDelta();
                const float side = std::max(box.x, box.y);
                // The longer side keeps the cell's size: a 3:2 photo in a 200-unit cell becomes
                // 200 by about 133.
                const float aspect = static_cast<float>(image.width()) / image.height();
                rect->SetSizeDelta(aspect >= 1 ? glm::vec2(side, side / aspect) : glm::vec2(side * aspect, side));
            }
            ++self->thumbnailsDone_;
            self->LoadNextThumbnail();
        },
        [self, path](const std::string& why) {
            // A file that does not read keeps its plain cell; choosing it says why.
            engine::Log::Info("photo picker: no thumbnail for " + path + ": " + why);
            // The chain goes on after a failure too; otherwise one unreadable file would leave all
            // later cells without thumbnails.
            if (self) self->LoadNextThumbnail();
        });
}

void UIPhotoFlow::ChoosePhoto(const std::string& path) {
    if (step_ == Step::Converting) return;
    if (canStart && !canStart()) return;
    photoPath_ = path;
    if (previewJob_) previewJob_->Cancel();
    engine::Ref<UIPhotoFlow> self(this);
    previewJob_ = engine::Jobs::Run<Preview>(
        [path](engine::JobProgress&) {
            const lowpoly::RgbImage photo = PhotoDecoder::Load(path);
            return Preview{PhotoDecoder::Fit(photo, kPreviewSide), photo.width(), photo.height()};
        },
        [self](Preview& p) {
            if (!self) return;
            engine::Log::Info("photo flow: a photo of " + std::to_string(p.photoWidth) + " x " +
                              std::to_string(p.photoHeight) + " pixels, the difficulty card");
            if (self->preview) {
                self->preview->SetTexture(ToTexture(p.image));
                self->preview->SetColor({1, 1, 1, 1});
            }
            self->LayoutPreview(p.photoWidth, p.photoHeight);
            // The difficulty outlives a photo, so the last choice is applied again to bring the
            // marks in line with it.
            self->ChooseDifficulty(self->difficulty_);
            self->Show(Step::Difficulty);
        },
        [self](const std::string& message) {
            if (self) self->ShowMessage(message);
        });
}

void UIPhotoFlow::LayoutPreview(int photoWidth, int photoHeight) {
    glm::vec2 box{560, 560};
    if (previewBox) box = previewBox->rect().size();
    // With the default 560 box, a 4000 x 3000 photo has aspect 1.33 and a preview of 560 x 420.
    // The frame side is then 420 and the centred offset (70, 0).
    const float aspect = static_cast<float>(photoWidth) / photoHeight;
    previewSize_ = aspect >= 1 ? glm::vec2(box.x, box.x / aspect) : glm::vec2(box.y * aspect, box.y);
    if (preview) static_cast<engine::RectTransform*>(preview->transform())->SetSizeDelta(previewSize_);
    frameSide_ = std::min(previewSize_.x, previewSize_.y);
    frameOffset_ = (previewSize_ - glm::vec2(frameSide_)) * 0.5f;  // the centred square
    // A zero move clamps the new offset and places the frame.
    MoveCrop({0, 0});
}

void UIPhotoFlow::MoveCrop(glm::vec2 delta) {
    // The frame is as long as the preview's shorter side, so the upper limit there is 0 and it
    // slides only along the longer one.
    frameOffset_ = glm::clamp(frameOffset_ + delta, glm::vec2(0), previewSize_ - glm::vec2(frameSide_));
    if (!cropFrame) return;
    // The frame is anchored at the preview's bottom-left corner with its pivot there too.
    cropFrame->SetSizeDelta({frameSide_, frameSide_});
    cropFrame->SetAnchoredPosition(frameOffset_);
}

std::array<double, 4> UIPhotoFlow::CropFractions() const {
    // Before any layout the size is zero; the whole photo is returned and the divisions below are
    // avoided.
    if (previewSize_.x <= 0 || previewSize_.y <= 0) return {0, 0, 1, 1};
    // The preview's y goes up, the photo's down.
    const double x = frameOffset_.x / previewSize_.x;
    // For a 420 x 560 preview with the frame centred at y 70, top is (560 - 70 - 420) / 560 =
    // 0.125. The max below absorbs a rounding slip under zero.
    const double top = (previewSize_.y - frameOffset_.y - frameSide_) / previewSize_.y;
    return {x, std::max(0.0, top), frameSide_ / previewSize_.x, frameSide_ / previewSize_.y};
}

void UIPhotoFlow::ChooseDifficulty(int index) {
    // Clamping here lets StartConversion index the table without a check.
    difficulty_ = std::clamp(index, 0, static_cast<int>(PhotoImport::kDifficulties.size()) - 1);
    for (size_t i = 0; i < difficultyMarks.size(); ++i) SetActive(difficultyMarks[i], static_cast<int>(i) == difficulty_);
}

void UIPhotoFlow::StartConversion() {
    // Once converting, the step no longer matches, so a second tap starts nothing.
    if (step_ != Step::Difficulty || photoPath_.empty()) return;
    PhotoRequest request{photoPath_, PhotoImport::kDifficulties[static_cast<size_t>(difficulty_)].pieces,
                         CropFractions()};
    engine::Ref<UIPhotoFlow> self(this);
    // Reset before the panel shows, or the bar would appear with the last run's fill.
    SetProgress(0);
    Show(Step::Converting);
    job_ = PhotoImport::Start(
        request,
        [self](const OwnPicture& picture) {
            if (!self) return;
            self->job_.reset();
            // Closed before the listener is told, so a listener that calls Open is not turned away
            // by the Converting test.
            self->Close();
            if (self->onPictureMade) self->onPictureMade(picture.name);
        },
        [self](const std::string& message) {
            if (!self) return;
            self->job_.reset();
            self->ShowMessage(message);
        },
        [self] {
            if (!self) return;
            self->job_.reset();
            self->Show(Step::Difficulty);
        });
}

void UIPhotoFlow::CancelConversion() {
    // Only passes the request on; the step changes in the callbacks given to PhotoImport::Start.
    if (job_) job_->Cancel();
}

void UIPhotoFlow::Back() {
    switch (step_) {
        case Step::Difficulty:
            // Also true after the system picker, which fills neither list.
            if (candidates_.empty() && cells_.empty()) Close();  // came by a dropped file
            else Show(Step::Picker);
            break;
        case Step::Converting: CancelConversion(); break;
        default: Close(); break;
    }
}

void UIPhotoFlow::Close() {
    if (thumbnailJob_) thumbnailJob_->Cancel();
    thumbnailJob_.reset();
    Show(Step::Closed);
}

void UIPhotoFlow::Show(Step step) {
    step_ = step;
    // Stays active even for Closed: only the panels hide, and Update can go on taking dropped
    // files.
    gameObject()->SetActive(true);
    SetActive(pickerPanel, step == Step::Picker);
    SetActive(difficultyPanel, step == Step::Difficulty);
    SetActive(progressPanel, step == Step::Converting);
    SetActive(messagePanel, step == Step::Message);
}

void UIPhotoFlow::ShowMessage(const std::string& text) {
    engine::Log::Info("photo flow: " + engine::LogQuote(text));
    if (messageText) messageText->SetText(text);
    Show(Step::Message);
}

void UIPhotoFlow::SetProgress(float share) {
    if (progressFill) progressFill->SetSizeDelta({progressWidth * std::clamp(share, 0.0f, 1.0f), progressFill->sizeDelta().y});
    // Adding 0.5 rounds to the nearest whole percent: 0.426 shows as 43.
    if (progressText) progressText->SetKey("common.percent", {{"percent", static_cast<int>(share * 100 + 0.5f)}});
}

void UIPhotoFlow::Update() {
    // A dropped image file starts the way in at the difficulty card.
    for (const std::string& path : engine::Input::droppedFiles()) {
        ChoosePhoto(path);
        break;
    }
    if (step_ == Step::Converting && job_) SetProgress(job_->progress());
    // The step is tested first, so a closed flow does not take the Back key.
    if (step_ != Step::Closed && engine::Input::TakeKeyDown(engine::KeyCode::Back)) Back();
}

void UIPhotoFlow::OnDestroy() {
    if (job_) job_->Cancel();
    if (previewJob_) previewJob_->Cancel();
    if (thumbnailJob_) thumbnailJob_->Cancel();
}

void UIPhotoCropDrag::OnDrag(engine::PointerEventData& data) {
    if (!flow || !preview) return;
    // Both ends of the drag are converted before subtracting, which gives the distance in the
    // preview's own units, as MoveCrop expects, whatever the preview's scale on screen.
    const glm::vec2 now = preview->WorldToLocal(data.position);
    const glm::vec2 before = preview->WorldToLocal(data.position - data.delta);
    flow->MoveCrop(now - before);
}

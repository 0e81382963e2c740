/*
 * Builds the photo flow's four panels in code and ties them to a UIPhotoFlow component: a picker
 * grid, a difficulty card with a crop frame, a progress bar and a message. The builders create the
 * widgets, store in the flow the pointers it later drives, and wire taps back to its methods.
 * BuildPhotoScreens runs them, hides the panels and, when a My Works screen is given, adds the
 * new-photo card, the delete question and the edit switch to it. A finished picture comes back
 * through onPictureMade, which starts a routine that brings My Works up and opens the new
 * thumbnail. Closures that can outlive My Works hold it through a Ref and test it before use.
 */
#include "screens/scene/PhotoScreens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "photo/PhotoImport.h"
#include "photo/UIPhotoFlow.h"
#include "screens/UIControl.h"
#include "screens/UIMyWorks.h"
#include "screens/UIPaintImageItem.h"
#include "screens/scene/MainSceneStyle.h"

namespace polypuzzle {

using namespace style;
using engine::RectTransform;
using engine::TextAnchor;

namespace {

// The difficulties' names, in the order of PhotoImport::kDifficulties.
const char* const kDifficultyKeys[] = {"photo.difficulty.easy", "photo.difficulty.medium", "photo.difficulty.hard",
                                       "photo.difficulty.expert", "photo.difficulty.master"};
// BuildDifficulty reads both arrays with one index, so a difficulty added to only one of them
// stops the build here. The order is not checked: swapping two entries would compile and mislabel
// the buttons.
static_assert(std::size(kDifficultyKeys) == PhotoImport::kDifficulties.size());

// Three cells and the two gaps of 20 between them take 3 * 200 + 2 * 20 = 640 of the 720-wide
// column. A larger cell or a fourth column has to be weighed against that width.
constexpr float kPickerCell = 200;

// A dimmed full-screen layer with a card in the middle.
RectTransform* Card(RectTransform* root, const std::string& name, glm::vec2 size, const std::string& sprite) {
    // The card is returned, not the layer, because callers put their widgets on it. They reach the
    // layer as card->parent() and hand that out as the panel, so hiding it hides the dimming too.
    RectTransform* layer = Fill(name, root);
    Image(Backdrop(layer), "", kDim);  // takes the taps meant for what lies behind, edge to edge
    RectTransform* card = Rect("Card", layer, {0.5f, 0.5f}, {0, 0}, size);
    Image(card, sprite, kPaper);
    return card;
}

// Lays out the header and the scrolling grid but creates no cells: the flow gets the grid and a
// cell factory to fill it with. Returns the whole panel, for switching on and off.
engine::GameObject* BuildPicker(RectTransform* root, UIPhotoFlow* flow) {
    RectTransform* panel = Fill("Picker", root);
    Image(Backdrop(panel), "", kBackdrop);
    // The header's background reaches both edges of a wide window, as the list screens' bars do.
    RectTransform* bar = Rect("TopBar", panel, {0.5f, 1}, {0, -55}, {720, 110});
    Image(Backdrop(bar), "", kPaper);
    LabelAt(bar, "photo.picker.title", 40, kInk, {0.5f, 0.5f}, {0, 0}, {460, 80});
    RoundButton("Back", bar, {0, 0.5f}, {64, 0}, "icon_back", [flow] { flow->Back(); }, 84);

    RectTransform* view = Fill("Photos", panel);
    // The view fills the panel except for the top 110 units, which is the header's height; the two
    // numbers must change together or photos slide under the bar.
    view->SetOffsetMin({0, 0});
    view->SetOffsetMax({0, -110});
    // Fully transparent, yet still a raycast target, so a drag that begins in a gap between cells
    // has something to land on.
    Image(view, "", {1, 1, 1, 0});
    view->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetScrollSensitivity(60);
    RectTransform* content = Rect("Content", view, {0.5f, 1}, {0, 0}, {0, 0});
    // Stretched along the view's top edge with the pivot on that edge, so the content takes the
    // view's width and extra rows extend it downwards while the first row stays in place.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kPickerCell, kPickerCell};
    grid->spacing = {20, 20};
    grid->padding = {40, 40, 30, 40};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    // Keeps the content as tall as the rows the grid lays out. Without it the height would stay at
    // the 0 given above and there would be nothing to scroll.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    flow->pickerGrid = content;

    flow->pickerEmpty = Body(panel,
                             "photo.picker.empty",
                             {0, 80}, {580, 260}, 32);
    // Captures nothing, so the flow can call it long after this builder has returned. The caller
    // gets the RawImage to put the thumbnail in when it arrives.
    flow->makePickerCell = [](engine::Transform* parent, const engine::PhotoCandidate& c, std::function<void()> tap) {
        RectTransform* cell = Rect("Photo", parent, {0.5f, 0.5f}, {0, 0}, {kPickerCell, kPickerCell});
        Image(cell, "", kPaper);
        Clickable(cell, std::move(tap));
        // In the 200-high cell the picture is 156 high and raised by 10, so it covers 32 to 188
        // from the bottom. The label below covers 3 to 29, which leaves the two 3 units apart.
        RectTransform* picture = Rect("Picture", cell, {0.5f, 0.5f}, {0, 10}, {kPickerCell - 20, kPickerCell - 44});
        auto* image = picture->gameObject()->AddComponent<engine::RawImage>();
        image->SetColor(kOff);  // grey until its thumbnail comes
        // The picture and the label let raycasts through, so a tap anywhere on the cell reaches
        // the cell's own button.
        image->SetRaycastTarget(false);
        engine::Text* label =
            LabelAt(cell, c.label, 18, kInkSoft, {0.5f, 0}, {0, 16}, {kPickerCell - 16, 26});
        label->SetRaycastTarget(false);
        return image;
    };
    return panel->gameObject();
}

// Builds the preview with its crop square, then the row of difficulties and the button that starts
// the conversion. The flow receives the preview, its box, the frame and the chosen-marks, and
// changes them later.
engine::GameObject* BuildDifficulty(RectTransform* root, UIPhotoFlow* flow) {
    RectTransform* card = Card(root, "Difficulty", {680, 1100}, "panel_large");
    Title(card, "photo.difficulty.title", -70);
    CloseCross(card, [flow] { flow->Back(); });

    RectTransform* box = Rect("PreviewBox", card, {0.5f, 1}, {0, -400}, {560, 560});
    Image(box, "", kBackdrop, false);
    flow->previewBox = box;
    RectTransform* previewRect = Rect("Preview", box, {0.5f, 0.5f}, {0, 0}, {560, 560});
    flow->preview = previewRect->gameObject()->AddComponent<engine::RawImage>();
    flow->preview->SetRaycastTarget(false);

    // The square that becomes the picture: a light veil with a coral border, dragged about.
    RectTransform* frame = Rect("CropFrame", previewRect, {0, 0}, {0, 0}, {560, 560});
    // Anchor and pivot both sit at the lower left, so the frame's anchored position is directly
    // the crop square's lower left corner measured from the preview's. Another pivot would shift
    // everything that reads or sets that position.
    frame->SetPivot({0, 0});
    Image(frame, "", {1, 1, 1, 0.18f});
    const glm::vec4 edge = kCoral;
    // Each edge is stretched along one side by its anchors and gets only its thickness, 6, from
    // the size. The border therefore follows the frame when that is resized. Edges take no
    // raycasts, leaving the drag to the frame.
    auto bar = [&](const char* name, glm::vec2 min, glm::vec2 max, glm::vec2 size) {
        RectTransform* r = Rect(name, frame, {0, 0}, {0, 0}, size);
        r->SetAnchors(min, max);
        Image(r, "", edge, false);
    };
    bar("Top", {0, 1}, {1, 1}, {0, 6});
    bar("Bottom", {0, 0}, {1, 0}, {0, 6});
    bar("Left", {0, 0}, {0, 1}, {6, 0});
    bar("Right", {1, 0}, {1, 1}, {6, 0});
    auto* drag = frame->gameObject()->AddComponent<UIPhotoCropDrag>();
    drag->flow = flow;
    drag->preview = previewRect;
    flow->cropFrame = frame;
    Body(card, "photo.difficulty.hint", {0, -168}, {600, 40}, 26);

    // The five difficulties in a row; the chosen one is ringed in coral.
    const auto& levels = PhotoImport::kDifficulties;
    // With five levels the step is 116 + 8 = 124 and left is -(4 * 124) / 2 = -248, so the centres
    // are -248, -124, 0, 124 and 248. The row is 612 wide on the 680-wide card. The cast comes
    // before the minus because the size is unsigned and would wrap.
    const float width = 116, gap = 8, left = -static_cast<float>(levels.size() - 1) * (width + gap) / 2;
    for (size_t i = 0; i < levels.size(); ++i) {
        RectTransform* b = Rect(levels[i].label, card, {0.5f, 0.5f}, {left + static_cast<float>(i) * (width + gap), -270}, {width, 124});
        Image(b, "pill_small", kBackdrop);
        // The chosen one: a coral ring with a white inside, so its dark labels read as well as
        // the others' (coral under them would not).
        RectTransform* mark = Fill("Chosen", b);
        // Added before the labels, so it draws under them. The inset of 6 on each side leaves a
        // 104 by 112 white middle in the 116 by 124 button, and the rest shows as the ring.
        Image(mark, "pill_small", kCoral, false);
        RectTransform* inside = Fill("Inside", mark);
        inside->SetOffsetMin({6, 6});
        inside->SetOffsetMax({-6, -6});
        Image(inside, "pill_small", kPaper, false);
        // Pushed in loop order, so a mark's position in the list equals the index its button
        // passes to ChooseDifficulty.
        flow->difficultyMarks.push_back(mark->gameObject());
        LabelAt(b, kDifficultyKeys[i], 24, kInk, {0.5f, 0.5f}, {0, 30}, {width, 36})->SetRaycastTarget(false);
        LabelAt(b, engine::Caption("common.number", {{"number", levels[i].pieces}}), 30, kInk, {0.5f, 0.5f}, {0, -8}, {width, 40})
            ->SetRaycastTarget(false);
        LabelAt(b, engine::Caption("photo.difficulty.pieces", {{"count", levels[i].pieces}}), 18, kInkSoft, {0.5f, 0}, {0, 26}, {width, 24})->SetRaycastTarget(false);
        const int index = static_cast<int>(i);
        Clickable(b, [flow, index] { flow->ChooseDifficulty(index); });
    }
    PillButton("Make", card, {0.5f, 0}, {0, 110}, "photo.difficulty.make", kCoral, [flow] { flow->StartConversion(); },
               "icon_play", {440, 112});
    return card->parent()->gameObject();
}

// Builds the bar at zero percent and gives the flow the fill, its full width and the percent label
// to update. Cancel goes to CancelConversion, not to Back as on the other cards.
engine::GameObject* BuildProgress(RectTransform* root, UIPhotoFlow* flow) {
    RectTransform* card = Card(root, "Progress", {620, 480}, "panel_medium");
    Title(card, "photo.progress.title", -80);
    Body(card, "photo.progress.body", {0, 50}, {540, 50}, 28);
    RectTransform* track = Rect("Track", card, {0.5f, 0.5f}, {0, -30}, {500, 40});
    Image(track, "pill_small", kOff, false);
    RectTransform* fill = Rect("Fill", track, {0, 0.5f}, {0, 0}, {0, 40});
    // The pivot on the left edge makes a wider fill grow to the right only. A width of 250 covers
    // the left half of the track.
    fill->SetPivot({0, 0.5f});
    Image(fill, "pill_small", kTeal, false);
    flow->progressFill = fill;
    // Must equal the track's width above, or a full bar would stop short of the track's end or run
    // past it.
    flow->progressWidth = 500;
    flow->progressText = LabelAt(card, engine::Caption("common.percent", {{"percent", 0}}), 28, kInk, {0.5f, 0.5f}, {0, -80}, {200, 40});
    PillButton("Cancel", card, {0.5f, 0}, {0, 80}, "common.cancel", kCoral, [flow] { flow->CancelConversion(); },
               "icon_close", {300, 100});
    return card->parent()->gameObject();
}

engine::GameObject* BuildMessage(RectTransform* root, UIPhotoFlow* flow) {
    RectTransform* card = Card(root, "Message", {620, 520}, "panel_medium");
    Title(card, "photo.message.title", -80);
    flow->messageText = Body(card, "", {0, 20}, {540, 220}, 30);
    PillButton("OK", card, {0.5f, 0}, {0, 80}, "common.ok", kTeal, [flow] { flow->Back(); }, "icon_check", {300, 100});
    return card->parent()->gameObject();
}

// The question before an own picture is deleted.
struct Confirm {
    engine::GameObject* layer = nullptr;
    // What to do if the player agrees; set anew for each question, before the layer is shown.
    std::function<void()> onYes;
};

// Builds the question hidden. The buttons hold only weak pointers, so the caller must keep the
// returned Confirm alive; once it is gone, both buttons do nothing.
std::shared_ptr<Confirm> BuildConfirm(RectTransform* root) {
    auto confirm = std::make_shared<Confirm>();
    RectTransform* card = Card(root, "ConfirmDelete", {620, 520}, "panel_medium");
    Title(card, "photo.delete.title", -80);
    Body(card, "photo.delete.body",
         {0, 30}, {540, 180}, 28);
    std::weak_ptr<Confirm> weak = confirm;
    PillButton("Keep", card, {0.5f, 0}, {-140, 80}, "photo.delete.keep", kTeal, [weak] {
        // Only hides the question. The refused action stays stored until the next question
        // replaces it, and nothing runs it meanwhile.
        if (auto c = weak.lock()) c->layer->SetActive(false);
    }, {}, {250, 100});
    PillButton("Delete", card, {0.5f, 0}, {140, 80}, "photo.delete.delete", kCoral, [weak] {
        auto c = weak.lock();
        if (!c) return;
        c->layer->SetActive(false);
        // The action is moved to a local before it runs, so it may itself raise a new question and
        // set onYes without overwriting the function being executed.
        if (auto yes = std::move(c->onYes)) yes();
    }, {}, {250, 100});
    confirm->layer = card->parent()->gameObject();
    confirm->layer->SetActive(false);
    return confirm;
}

// The first card of My Works: what a newcomer sees there before any picture is played.
engine::GameObject* BuildNewPhotoCard(UIMyWorks* works, UIPhotoFlow* flow) {
    engine::Transform* parent = works->mParent ? works->mParent : works->transform();
    RectTransform* card = Rect("NewFromPhoto", parent, {0.5f, 0.5f}, {0, 0}, {300, 300});
    Image(card, "", kPaper);
    Clickable(card, [flow] { flow->Open(); });
    RectTransform* plus = Rect("Plus", card, {0.5f, 0.5f}, {0, 46}, {120, 120});
    Image(plus, "circle", kCoral, false);
    LabelAt(plus, engine::Caption::Verbatim("+"), 96, kPaper, {0.5f, 0.5f}, {0, 6}, {120, 120})->SetRaycastTarget(false);
    LabelAt(card, "photo.card.title", 30, kInk, {0.5f, 0.5f}, {0, -52}, {280, 44})->SetRaycastTarget(false);
    LabelAt(card, "photo.card.body", 20, kInkSoft, {0.5f, 0.5f}, {0, -92}, {280, 30})
        ->SetRaycastTarget(false);
    return card->gameObject();
}

// A new picture opens from My Works, the screen it is listed first in: My Works comes up first
// when another screen shows.
engine::Routine OpenFromMyWorks(engine::Ref<UIMyWorks> works, std::string name) {
    // The parameters are taken by value because the routine runs on after its caller has returned.
    // The Ref is tested again after every wait, since the screen can be destroyed between frames.
    if (!works) co_return;
    if (!works->IsShow()) {
        if (UIDialog* top = UIDialog::CurrentTopDialog(); top && top != works.Get()) top->JumpTo(works.Get());
    }
    // Waits for the screen to show, but at most 600 frames, about ten seconds at 60 frames a
    // second. If it has not shown by then, the routine gives up and the picture simply stays
    // unopened.
    for (int i = 0; i < 600 && works && !works->IsShow(); ++i) co_await engine::NextFrame{};
    if (!works || !works->IsShow()) co_return;
    works->BeforeShow();  // lists the new picture
    if (works->mScroll) works->mScroll->SetVerticalNormalizedPosition(1);
    // The list was just refreshed and scrolled to its top; a few frames pass before the thumbnail
    // is looked up and clicked as if by the player. If no thumbnail has that name, nothing opens.
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    if (!works) co_return;
    if (UIPaintImageItem* item = works->ThumbnailOf(name)) item->OnClick();
}

}  // namespace

// Returns the flow with its panels built and hidden. `works` may be null: the flow then still
// exists, but has no card, no edit switch and no onPictureMade set here. `control` must outlive
// the flow, which keeps a pointer into it.
UIPhotoFlow* BuildPhotoScreens(RectTransform* canvas, UIMyWorks* works, UIControl& control) {
    RectTransform* root = Fill("UIPhotoFlow", canvas);
    auto* flow = root->gameObject()->AddComponent<UIPhotoFlow>();
    flow->pickerPanel = BuildPicker(root, flow);
    flow->difficultyPanel = BuildDifficulty(root, flow);
    flow->progressPanel = BuildProgress(root, flow);
    flow->messagePanel = BuildMessage(root, flow);
    for (engine::GameObject* panel : {flow->pickerPanel, flow->difficultyPanel, flow->progressPanel, flow->messagePanel})
        panel->SetActive(false);
    const PlaySession* session = &control.session;
    // Reads the session through a pointer at each call, so the answer follows the game's current
    // state; a copy would freeze the state at build time.
    flow->canStart = [session] { return !session->mCurrentDataLevel; };
    if (!works) return flow;

    engine::Ref<UIMyWorks> mine(works);
    works->newPhotoCard = BuildNewPhotoCard(works, flow);
    works->KeepOwnFirst();
    // The routine belongs to the flow, not to My Works, which may not be the screen showing at
    // that moment.
    flow->onPictureMade = [flow, mine](const std::string& name) { flow->StartRoutine(OpenFromMyWorks(mine, name)); };

    // Edit: a tap on an own picture asks to delete it.
    std::shared_ptr<Confirm> confirm = BuildConfirm(root);
    // This closure holds the lasting reference to the Confirm, so the question lives as long as My
    // Works keeps the callback. The action is stored first, then the layer is shown.
    works->confirmDelete = [confirm](const std::string&, std::function<void()> onYes) {
        confirm->onYes = std::move(onYes);
        confirm->layer->SetActive(true);
    };
    // In edit mode an own picture wears a coral cross in its corner: it can be deleted.
    works->makeDeleteMark = [](engine::Transform* thumbnail) {
        // The 60-unit mark is centred 30 in from both edges, so it sits flush in the corner.
        // Neither image takes raycasts, so the tap still goes to the thumbnail.
        auto* mark = Rect("DeleteMark", thumbnail, {1, 1}, {-30, -30}, {60, 60});
        Image(mark, "circle", kCoral, false);
        Image(Rect("Icon", mark, {0.5f, 0.5f}, {0, 0}, {34, 34}), "icon_close", kPaper, false);
        return mark->gameObject();
    };
    // The click handler needs the button's label, which exists only after PillButton returns. The
    // shared slot is captured while still null and filled right after; capturing a plain pointer
    // would copy the null.
    auto edit = std::make_shared<engine::Text*>(nullptr);
    engine::Button* button = PillButton("Edit", works->transform(), {1, 1}, {-100, -55}, "myWorks.edit", kTeal,
                                        [mine, edit] {
                                            if (!mine) return;
                                            mine->SetEditMode(!mine->editMode());
                                            // The caption is chosen by asking the screen for its
                                            // mode again after the switch, so it shows the state
                                            // really in force.
                                            if (*edit) (*edit)->SetKey(mine->editMode() ? "myWorks.done" : "myWorks.edit");
                                        },
                                        {}, {150, 70});
    *edit = button->gameObject()->GetComponentInChildren<engine::Text>();
    works->editButton = button->gameObject();
    // With no own pictures there is nothing to delete, so the switch starts hidden. My Works has
    // the button as editButton to change this later.
    button->gameObject()->SetActive(!works->ownShown().empty());
    return flow;
}

}  // namespace polypuzzle

#include "screens/scene/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/Messenger.h"
#include "common/UIDialog.h"
#include "common/UIFloatDialog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/UIBoard.h"
#include "puzzle/UIGame.h"
#include "puzzle/UIPoly.h"
#include "puzzle/UIPolyButton.h"
#include "puzzle/UITipSaved.h"
#include "screens/UIControl.h"
#include "screens/scene/GameSceneBuilder.h"

namespace polypuzzle {
namespace {

std::unique_ptr<Autoplay> gAutoplay;
// Before the picture is open the run waits longer: the way to it can lead through a few screens
// (a month of the daily feed after another, the level menu and the map).
constexpr int kOpeningPatience = 9000;

glm::vec2 Screen() { return glm::vec2(engine::Canvas::ScreenSize()); }
float Ref() { return engine::Canvas::ScreenScale(); }

// Centre and extent of an interface rectangle in screen pixels (the interface's world space).
void ScreenRect(engine::RectTransform* r, glm::vec2& lo, glm::vec2& hi) {
    glm::vec3 c[4];
    r->GetWorldCorners(c);
    lo = hi = glm::vec2(c[0]);
    for (auto& k : c) lo = glm::min(lo, glm::vec2(k)), hi = glm::max(hi, glm::vec2(k));
}

glm::vec2 StepTowards(glm::vec2 from, glm::vec2 to, float maxStep) {
    const glm::vec2 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len <= maxStep ? to : from + d * (maxStep / len);
}

bool Ready() {
    return SceneControl() && SceneControl()->uiBoard && SceneControl()->uiGame && SceneControl()->uiBoard->polySaver &&
           !SceneControl()->uiBoard->polyList.empty();
}

}  // namespace

Autoplay* Autoplay::Start(Output out, Done done) {
    Stop();
    gAutoplay.reset(new Autoplay(std::move(out), std::move(done)));
    return gAutoplay.get();
}

Autoplay* Autoplay::current() { return gAutoplay.get(); }

void Autoplay::Stop() { gAutoplay.reset(); }

Autoplay::Autoplay(Output out, Done done) : out_(std::move(out)), onDone_(std::move(done)) {
    hook_ = engine::Engine::AddPoll([this] { Tick(); });
    // The driver goes with the engine, before the engine's own state is torn down at exit.
    quitHook_ = engine::Engine::AddQuitListener([] { Autoplay::Stop(); });
    Messenger::AddListener(UIControl::GAME_PAINT_POLY, Callback<UIPoly*>(this, &Autoplay::OnPaint));
    Messenger::AddListener(UIControl::GAME_FINISHED, Callback<>(this, &Autoplay::OnFinished));
    // The board has to be built and the opening camera flight over before the first drag.
    steps_.push_back([] { return Ready(); });
    WaitFrames(45);
}

Autoplay::~Autoplay() {
    engine::Engine::RemoveHook(hook_);
    engine::Engine::RemoveHook(quitHook_);
    Messenger::RemoveListener(UIControl::GAME_PAINT_POLY, Callback<UIPoly*>(this, &Autoplay::OnPaint));
    Messenger::RemoveListener(UIControl::GAME_FINISHED, Callback<>(this, &Autoplay::OnFinished));
}

void Autoplay::OnPaint(UIPoly* poly) {
    ++placed_;
    out_("placed piece " + std::to_string(poly->index) + " (" + std::to_string(placed_) + "/" + std::to_string(total_) +
         ")");
}

void Autoplay::OnFinished() { gameFinished_ = true; }

void Autoplay::Tick() {
    if (done_) return;
    if (placed_ != lastPlaced_) {
        lastPlaced_ = placed_;
        idleFrames_ = 0;
    } else if (++idleFrames_ > (SceneControl() && SceneControl()->mCurrentDataLevel ? patienceFrames : kOpeningPatience) &&
               !gameFinished_) {
        out_("autoplay: no progress, giving up after " + std::to_string(placed_) + " pieces");
        Finish(false);
        steps_.clear();
        return;
    }
    if (steps_.empty()) {
        if (gameFinished_ && !finished_) {
            finished_ = true;  // printed after the last piece's line
            out_("finished");
            PlanLeave();
        } else if (!finished_) {
            PlanNextPiece();
        }
        if (steps_.empty()) return;
    }
    // A step may ask for a fresh plan or end the run; the queue changes only after it has returned.
    const bool over = steps_.front()();
    if (done_ || replan_) {
        steps_.clear();
        if (replan_ && !done_) WaitFrames(10);
        replan_ = false;
    } else if (over) {
        steps_.pop_front();
    }
}

void Autoplay::Finish(bool finished) {
    if (down_) Release();
    done_ = true;
    finished_ = finished;
    if (onDone_) onDone_(finished);
}

// ---------------------------------------------------------------- pointer

void Autoplay::Press(glm::vec2 p) {
    pointer_ = p;
    down_ = true;
    if (engine::Input::touchSupported()) {
        engine::Input::TouchBegan(0, p);
    } else {
        engine::Input::SetMousePosition(p);
        engine::Input::PressMouse(0);
    }
}

void Autoplay::MoveTo(glm::vec2 p) {
    pointer_ = p;
    if (engine::Input::touchSupported())
        engine::Input::TouchMoved(0, p);
    else
        engine::Input::SetMousePosition(p);
}

void Autoplay::Release() {
    down_ = false;
    if (engine::Input::touchSupported())
        engine::Input::TouchEnded(0, pointer_);
    else
        engine::Input::ReleaseMouse(0);
}

void Autoplay::WaitFrames(int n) {
    auto left = std::make_shared<int>(n);
    steps_.push_back([left] { return --*left < 0; });
}

// ---------------------------------------------------------------- planning

void Autoplay::PlanNextPiece() {
    UIGame* game = SceneControl()->uiGame;
    UIBoard* board = SceneControl()->uiBoard;
    if (board->scaling || game->curPolyButton) {
        WaitFrames(1);
        return;
    }
    // A pop-up over the game (the first game's guide, say) is closed the way a player closes it;
    // a notice that closes by itself (progress cannot be saved) is waited out, as a player would.
    if (UIDialog* top = UIDialog::CurrentTopDialog(); top && top != game && dynamic_cast<UIFloatDialog*>(top)) {
        if (dynamic_cast<UITipSaved*>(top))
            WaitFrames(10);
        else
            PlanCloseDialog(top);
        return;
    }
    total_ = static_cast<int>(game->polyButtons.size());
    UIPolyButton* next = nullptr;
    for (UIPolyButton* b : game->polyButtons)
        if (b->gameObject()->activeSelf() && b->targetPoly && !board->polySaver->isPainted(b->targetPoly->index)) {
            next = b;
            break;
        }
    if (!next) {
        if (SceneControl()->IsLevelFinished()) {
            gameFinished_ = true;  // opened already finished: nothing to place
        } else if (game->polyButtons.empty() || !board->CheckFinish()) {
            out_("autoplay: no piece left to place, but the picture is not finished");
            Finish(false);
            steps_.clear();
        } else {
            WaitFrames(5);
        }
        return;
    }
    if (next->targetPoly->index != attemptIndex_) {
        attemptIndex_ = next->targetPoly->index;
        attemptsOnPiece_ = 0;
        trayGap_ = panGap_ = std::numeric_limits<float>::infinity();
    }
    // A drag that did not place the piece is a failed attempt; a tray scroll or a pan only when it
    // brought nothing nearer (a piece far off at a deep zoom takes many pans, each at most a screen).
    const auto attempt = [this](float* gap, float now) {
        const bool nearer = gap && now < *gap - 1;
        if (gap) *gap = now;
        if (nearer || ++attemptsOnPiece_ <= 5) return true;
        out_("autoplay: could not place piece " + std::to_string(attemptIndex_));
        Finish(false);
        steps_.clear();
        return false;
    };

    // The button must be inside the tray's view.
    glm::vec2 vlo, vhi, blo, bhi;
    ScreenRect(game->mScrollRect->viewport(), vlo, vhi);
    ScreenRect(static_cast<engine::RectTransform*>(next->transform()), blo, bhi);
    const glm::vec2 bc = (blo + bhi) * 0.5f;
    if (bc.x < vlo.x + 60 * Ref() || bc.x > vhi.x - 60 * Ref()) {
        if (attempt(&trayGap_, std::abs(bc.x - (vlo.x + vhi.x) * 0.5f))) PlanTrayScroll(next);
        return;
    }
    // The target must sit where a piece can be dropped on it: above the tray, clear of the edges
    // and of the hint drop target.
    const glm::vec2 screen = Screen();
    const glm::vec2 lo(0.15f * screen.x, vhi.y + 200 * Ref()), hi(0.85f * screen.x, 0.85f * screen.y);
    const glm::vec3 t = SceneControl()->gameCamera->WorldToScreenPoint(next->targetPoly->transform()->position());
    if (t.x < lo.x || t.x > hi.x || t.y < lo.y || t.y > hi.y) {
        const glm::vec2 centre = (lo + hi) * 0.5f;
        if (attempt(&panGap_, glm::distance(centre, glm::vec2(t)))) PlanPan(centre, centre - glm::vec2(t));
        return;
    }
    if (!attempt(nullptr, 0)) return;
    PlanDrag(next);
}

// Taps the dialog's close cross ("Close") or, without one, gives up: nothing else can be pressed.
void Autoplay::PlanCloseDialog(UIDialog* dialog) {
    engine::Transform* cross = nullptr;
    std::vector<engine::Transform*> open{dialog->transform()};
    while (!open.empty() && !cross) {
        engine::Transform* t = open.back();
        open.pop_back();
        if (t->gameObject()->name() == "Close" && t->gameObject()->activeInHierarchy()) cross = t;
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(cross);
    if (!rect || ++dialogsClosed_ > 20) {
        out_("autoplay: a dialog is in the way and has no close button");
        Finish(false);
        steps_.clear();
        return;
    }
    glm::vec2 lo, hi;
    ScreenRect(rect, lo, hi);
    const glm::vec2 c = (lo + hi) * 0.5f;
    WaitFrames(20);  // let it finish showing
    steps_.push_back([this, c] { return Press(c), true; });
    WaitFrames(2);
    steps_.push_back([this] { return Release(), true; });
    auto waited = std::make_shared<int>(0);
    steps_.push_back([waited, dialog] { return UIDialog::CurrentTopDialog() != dialog || ++*waited > 90; });
}

void Autoplay::PlanTrayScroll(UIPolyButton* button) {
    UIGame* game = SceneControl()->uiGame;
    glm::vec2 vlo, vhi, blo, bhi;
    ScreenRect(game->mScrollRect->viewport(), vlo, vhi);
    ScreenRect(static_cast<engine::RectTransform*>(button->transform()), blo, bhi);
    const glm::vec2 from((vlo.x + vhi.x) * 0.5f, (vlo.y + vhi.y) * 0.5f);
    const float dx = std::clamp(from.x - (blo.x + bhi.x) * 0.5f, -0.4f * Screen().x, 0.4f * Screen().x);
    const glm::vec2 to(from.x + dx, from.y);
    steps_.push_back([this, from] { return Press(from), true; });
    steps_.push_back([this, to] {
        MoveTo(StepTowards(pointer_, to, 24 * Ref()));
        return pointer_ == to;
    });
    WaitFrames(3);  // held still, so no fling follows
    steps_.push_back([this] { return Release(), true; });
    WaitFrames(8);
}

void Autoplay::PlanPan(glm::vec2 from, glm::vec2 delta) {
    const glm::vec2 screen = Screen();
    glm::vec2 to = glm::clamp(from + delta, glm::vec2(10), screen - glm::vec2(10));
    steps_.push_back([this, from] { return Press(from), true; });
    steps_.push_back([this, to] {
        MoveTo(StepTowards(pointer_, to, 48 * Ref()));
        return pointer_ == to;
    });
    WaitFrames(2);
    steps_.push_back([this] { return Release(), true; });
    // The zoom may spring back after a gesture; the next plan waits until it has.
    WaitFrames(2);
    auto waited = std::make_shared<int>(0);
    steps_.push_back([waited] { return !SceneControl()->uiBoard->scaling || ++*waited > 60; });
}

void Autoplay::PlanDrag(UIPolyButton* button) {
    engine::Ref<UIPolyButton> ref(button);
    glm::vec2 blo, bhi;
    ScreenRect(static_cast<engine::RectTransform*>(button->transform()), blo, bhi);
    const glm::vec2 start = (blo + bhi) * 0.5f;
    steps_.push_back([this, start] { return Press(start), true; });
    // A straight pull upwards lifts the piece out of the tray.
    for (int k = 1; k <= 5; ++k)
        steps_.push_back([this, start, k] { return MoveTo(start + glm::vec2(0, k * 30 * Ref())), true; });
    auto waited = std::make_shared<int>(0);
    steps_.push_back([this, ref, waited] {
        UIPolyButton* b = ref.Get();
        if (b && b->isDragging) return true;
        if (++*waited > 30) {
            Release();
            replan_ = true;
            return false;
        }
        return false;
    });
    steps_.push_back([this] { return MoveTo(pointer_ + glm::vec2(1, 0)), true; });
    WaitFrames(1);
    auto still = std::make_shared<int>(0);
    steps_.push_back([this, ref, still] {
        UIPolyButton* b = ref.Get();
        if (!b || !b->isDragging) return true;
        const glm::vec3 target = SceneControl()->gameCamera->WorldToScreenPoint(b->targetPoly->transform()->position());
        const glm::vec2 offset = glm::vec2(b->mPoly->transform()->position()) - pointer_;
        const glm::vec2 want = glm::vec2(target) - offset;
        if (glm::distance(pointer_, want) > 0.5f) {
            MoveTo(StepTowards(pointer_, want, 48 * Ref()));
            return false;
        }
        if (SceneControl()->uiBoard->isTargetPolyHighlight) return true;
        // On the spot but no match reported yet: a tiny wiggle makes the drag check again.
        MoveTo(pointer_ + glm::vec2((*still % 2) ? -1.0f : 1.0f, 0));
        return ++*still > 20;
    });
    steps_.push_back([this] { return Release(), true; });
    auto settle = std::make_shared<int>(0);
    steps_.push_back([ref, settle] {
        UIPolyButton* b = ref.Get();
        return !b || !b->gameObject()->activeSelf() || (!b->isDragging && ++*settle > 12);
    });
    WaitFrames(1);
}

void Autoplay::PlanLeave() {
    if (atFinishingLayout) {
        // The finishing layout comes after the repaint; its save button is the last part to show.
        auto waited = std::make_shared<int>(0);
        steps_.push_back([waited] {
            UIGame* game = SceneControl() ? SceneControl()->uiGame : nullptr;
            const bool shown = game && game->mSaveButton && game->mSaveButton->activeInHierarchy();
            return shown || ++*waited > 3600;
        });
        WaitFrames(60);  // its animations settle
        steps_.push_back([this] {
            atFinishingLayout();
            return true;
        });
    }
    WaitFrames(30);
    // Leaving as the player does: the game screen's exit (thumbnail, progress lists, back to the
    // list the picture came from). The run is over once no picture is current any more.
    steps_.push_back([] {
        if (SceneControl() && SceneControl()->uiGame) SceneControl()->uiGame->ExitGame();
        return true;
    });
    auto waited = std::make_shared<int>(0);
    steps_.push_back([this, waited] {
        if (SceneControl() && SceneControl()->mCurrentDataLevel && ++*waited <= 600) return false;
        if (SceneControl() && SceneControl()->mCurrentDataLevel) out_("autoplay: the game screen did not leave the picture");
        Finish(true);
        return true;
    });
}

}  // namespace polypuzzle

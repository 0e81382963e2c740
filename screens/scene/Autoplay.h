#pragma once
// `--autoplay PICTURE`: plays a picture the way a player does, through real pointer events fed to
// engine::Input at the start of each frame: press on a tray button, pull it up, drag the piece to
// its place on the board, release. It scrolls the tray and pans the board when a button or a
// target is out of reach, prints one line per placed piece and "finished" when the picture is
// done, then leaves the game through the game screen's own exit.
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

class UIPoly;
class UIDialog;
class UIPolyButton;

namespace polypuzzle {

class Autoplay {
public:
    using Output = std::function<void(const std::string&)>;
    using Done = std::function<void(bool finished)>;

    // Starts driving the game scene (the picture opens on its own); `out` receives the progress lines.
    static Autoplay* Start(Output out, Done done);
    static Autoplay* current();
    static void Stop();

    ~Autoplay();
    bool isDone() const { return done_; }
    bool isFinished() const { return finished_; }
    int placed() const { return placed_; }
    // Frames without progress before giving up.
    int patienceFrames = 900;
    // Called once the finished picture shows its finishing layout (save button and all), before leaving.
    std::function<void()> atFinishingLayout;

private:
    using Step = std::function<bool()>;  // true when the step is over
    Autoplay(Output out, Done done);
    void Tick();
    void PlanNextPiece();
    void PlanCloseDialog(UIDialog* dialog);
    void PlanTrayScroll(UIPolyButton* button);
    void PlanPan(glm::vec2 from, glm::vec2 delta);
    void PlanDrag(UIPolyButton* button);
    void PlanLeave();
    void Finish(bool finished);
    void Press(glm::vec2 p);
    void MoveTo(glm::vec2 p);
    void Release();
    void WaitFrames(int n);
    void OnPaint(UIPoly* poly);
    void OnFinished();

    Output out_;
    Done onDone_;
    std::deque<Step> steps_;
    int hook_ = 0;
    int quitHook_ = 0;
    glm::vec2 pointer_{0};
    bool down_ = false;
    bool replan_ = false;
    bool done_ = false, finished_ = false, gameFinished_ = false;
    int placed_ = 0, total_ = 0;
    int idleFrames_ = 0, lastPlaced_ = 0;
    int attemptsOnPiece_ = 0, attemptIndex_ = 0;
    // How far the piece's button was from the tray's view and its target from the drop area when
    // the last tray scroll or pan was planned: one that brought them nearer is no failed attempt.
    float trayGap_ = 0, panGap_ = 0;
    int dialogsClosed_ = 0;
};

}  // namespace polypuzzle

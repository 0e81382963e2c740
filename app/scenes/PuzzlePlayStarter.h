#pragma once
// Opens one picture on its first frame and shows the game the way the game screen does: outline
// drawing on, camera home, tray at its start, and 0.2 s later the camera flies to the first piece
// that is not placed yet, which blinks.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace polypuzzle {

class PuzzlePlayStarter : public engine::Component {
public:
    std::string picture;
    bool ready() const { return ready_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPolyReady();
    engine::Routine FirstHint();
    bool ready_ = false;
};

}  // namespace polypuzzle

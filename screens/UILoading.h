#pragma once
// The full-screen loading screen of the main scene, shown while the board of a picture is built.
#include "screens/UIDialog.h"

class UILoading : public UIDialog {};

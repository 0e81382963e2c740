#pragma once
// Marks the painting area of the game screen; it has no behaviour of its own.
#include "engine/core/Component.h"

class UIPaintBoard : public engine::Component {};

#pragma once
// The game's scene singletons (data managers, pools, services).
#include "engine/core/SingletonComponent.h"

template <class T>
class Singleton : public engine::SingletonComponent<T> {};

#pragma once
// The SDK's own scene singletons (AdSdk, WatchDog, AssetDownloader, ...).
#include "engine/core/SingletonComponent.h"

namespace OndrelSDK {

template <class T>
class Singleton : public engine::SingletonComponent<T> {};

}  // namespace OndrelSDK

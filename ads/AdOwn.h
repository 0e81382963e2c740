#pragma once
// The own network's interstitial as the game names it: the SDK's promotion interstitial as is.
#include "adsdk/SelfAdInterstitial.h"

class AdOwn : public OndrelSDK::SelfAdInterstitial {};

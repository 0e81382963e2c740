#pragma once
// AdMob in bidding mode, under the name "admobbid" (the only AdMob adapter made in that mode).
#include "ads/AdAdmob.h"

class AdAdmobBid : public AdAdmob {
public:
    std::string ToString() const override { return "admobbid"; }
};

#pragma once
// AdMob a second time, with its own priorities and units under the name "admob2".
#include "ads/AdAdmob.h"

class AdAdmob2 : public AdAdmob {
public:
    std::string ToString() const override { return "admob2"; }
};

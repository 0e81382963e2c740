#pragma once
// The Audience Network a second time, with its own priorities and units under the name "fb2".
#include "ads/AdFacebook.h"

class AdFacebook2 : public AdFacebook {
public:
    std::string ToString() const override { return "fb2"; }
};

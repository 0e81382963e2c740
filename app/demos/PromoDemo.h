#pragma once
// `polypuzzle --demo NAME` with --platform android and a --content-server: the game as usual,
// and once the ads it needs are ready the demo asks the SDK for one of them:
//   promo          - an interstitial once the "own" network has its promotion ready;
//   promo-quit     - the quit dialog, once the promotion is ready;
//   ad-interstitial - an interstitial once a simulated network has one loaded;
//   ad-video       - a rewarded video once one is loaded.
#include <string>

namespace polypuzzle::demos {

// True for the names above.
bool IsAdDemo(const std::string& name);
void StartPromoDemo(const std::string& name);

}  // namespace polypuzzle::demos

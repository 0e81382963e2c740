#pragma once
// `polypuzzle --demo promo` / `--demo promo-quit` (with --platform android and a
// --content-server): the game as usual, with the ad SDK started on its canvas the way the game's
// ad start-up will start it (the game does not start the SDK yet). Once the "own" network has its promotion ready, the demo asks the
// SDK for an interstitial (the draw among loaded networks picks "own", the only one a desktop
// build starts) or for the quit dialog.
namespace polypuzzle::demos {

void StartPromoDemo(bool quit);

}  // namespace polypuzzle::demos

// The watchdog endpoint's reply.
#include "adsdk/WatchDog.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // The flags start out different; neither they nor the result are checked after the parse.
    bool hit = true, teu = false;
    (void)OndrelSDK::WatchDog::ParseReply(fuzz::Text(data, size), hit, teu);
    return 0;
}

/*
 * Looks up the local UTC offset for the given instant, not for the present.
 */
#include "adsdk/SdkClock.h"

#include <ctime>

namespace OndrelSDK {

long SdkClock::UtcOffsetSeconds(TimePoint at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

}  // namespace OndrelSDK

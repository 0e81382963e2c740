#pragma once
// The wall clock the SDK reads for dates (pause and video times, time stamps). Tests replace it
// to move across minutes without waiting.
#include <chrono>
#include <functional>

namespace OndrelSDK {

class SdkClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now() { return source_ ? source_() : std::chrono::system_clock::now(); }
    static void SetSource(std::function<TimePoint()> source) { source_ = std::move(source); }
    static void ResetSource() { source_ = nullptr; }

    // Offset of local time from UTC at `at`, in seconds (east positive).
    static long UtcOffsetSeconds(TimePoint at);

private:
    static inline std::function<TimePoint()> source_;
};

}  // namespace OndrelSDK

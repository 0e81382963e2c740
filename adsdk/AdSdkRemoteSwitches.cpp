// The remote switches of "app_opts", "ip_filter", "fb_share" and "notification", and the text
// form of "lastDT".
#include <cstdio>
#include <ctime>
#include <sstream>
#include <stdexcept>

#include "adsdk/AdSdk.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/SdkSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace OndrelSDK {
namespace {
// Value of the first (or last) pair with this name.
bool FindOpt(const OptionList& opts, const std::string& name, std::string& value, bool last) {
    // `value` is written only on a match, so it stays empty for a missing name. With the pairs a=1
    // and a=2, the first match gives 1 and the last gives 2.
    bool found = false;
    for (auto& [k, v] : opts) {
        if (k != name) continue;
        value = v;
        found = true;
        if (!last) break;
    }
    return found;
}
}  // namespace

// ---- remote switches --------------------------------------------------------------------

int AdSdk::GetRatePopTimes() const {
    std::string v;
    return FindOpt(GetRemoteConfig("app_opts"), "rate_pop", v, false) ? OndrelUtils::ParserInt(v, 0) : 0;
}

// Also refreshes `redirectType`: a value of "2" stores 2 and gives true, "0" stores 0 and gives
// false. Without a "force_redirect" pair the field keeps what it held.
bool AdSdk::IsForceRedirect() {
    std::string v;
    if (!FindOpt(GetRemoteConfig("app_opts"), "force_redirect", v, false)) return false;
    redirectType = OndrelUtils::ParserInt(v, 0);
    return redirectType > 0;
}

int AdSdk::GetRedirectType() {
    // Called for its side effect on `redirectType`; the answer itself is not needed here.
    IsForceRedirect();
    return redirectType;
}

std::string AdSdk::GetRedirectUrl() const {
    std::string v;
    return FindOpt(GetRemoteConfig("app_opts"), "redirect_url", v, false) ? v : std::string();
}

bool AdSdk::IsSkipAd() const {
    std::string v;
    if (!FindOpt(GetRemoteConfig("app_opts"), "skip_ad", v, false)) return false;
    engine::Log::Info("AdSdk Application.version = " + engine::Application::version() + ", skip_ad version = " + v);
    // An exact text match, so "1.2" does not skip ads in version "1.2.0".
    return v == engine::Application::version();
}

float AdSdk::GetAdLoadingDuration() const {
    std::string v;
    if (!FindOpt(GetRemoteConfig("app_opts"), "ad_loading", v, false)) return 1.0f;
    int seconds = OndrelUtils::ParserInt(v, 1);
    engine::Log::Info("AdSdk ad_loading duration = " + std::to_string(seconds));
    return static_cast<float>(seconds);
}

bool AdSdk::IsFilterIp() const {
    std::string v;
    // A missing "exe" counts as on; a present one turns the filter on only when it is exactly "1".
    return FindOpt(GetRemoteConfig("ip_filter"), "exe", v, false) ? v == "1" : true;
}

std::string AdSdk::GetCheckUrl() const {
    std::string v;
    return FindOpt(GetRemoteConfig("ip_filter"), "check", v, false) ? v : std::string();
}

std::string AdSdk::GetFbShareUrl() const {
    std::string v;
    // Unlike the other lookups here, the last "url" pair wins; the local setting is used only when
    // there is none.
    return FindOpt(GetRemoteConfig("fb_share"), "url", v, true) ? v : SdkSettings::Get().fbShareUrl;
}

std::vector<int> AdSdk::GetNotificationContent() const {
    std::vector<int> hours = {24, 72, 120, 360, 480, 600};
    // The order of the pairs matters: a "timespan" is read only after an "exe" of "1", otherwise
    // the default hours stay.
    bool exeOn = false;
    for (auto& [name, value] : GetRemoteConfig("notification")) {
        if (name == "exe") {
            exeOn = value == "1";
        } else if (name == "timespan" && exeOn) {
            std::vector<int> list;
            std::stringstream in(value);
            std::string item;
            // Testing for the end after the read hands over the empty item behind a trailing comma
            // too: "24," gives "24" and then "".
            do {
                std::getline(in, item, ',');
                int parsed = OndrelUtils::ParserInt(item, 0);
                // Parsing again with another fallback tells a real zero from unreadable text: "0"
                // gives 0 both times, while a failed parse gives 0 and then 1.
                if (parsed == 0 && OndrelUtils::ParserInt(item, 1) == 1)
                    throw std::invalid_argument("AdSdk notification timespan '" + value + "'");
                list.push_back(parsed);
            } while (!in.eof());
            // Replaces the defaults only once the whole list has parsed: "24,48" leaves just 24
            // and 48.
            hours = std::move(list);
        }
    }
    return hours;
}

// ---- "lastDT" text ----------------------------------------------------------------------

std::string AdSdk::FormatLocalDateTime(TimePoint at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
    return buf;
}

bool AdSdk::ParseLocalDateTime(const std::string& text, TimePoint& out) {
    std::tm local{};
    int consumed = 0;
    // `%n` does not count towards the six fields. It records how far the scan got, so text left
    // over after the seconds is refused.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &local.tm_mon, &local.tm_mday, &local.tm_year,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return false;
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
        local.tm_min > 59 || local.tm_sec > 60 || local.tm_year < 1970)
        return false;
    // `std::tm` counts months from 0 and years from 1900, so 03/2024 becomes 2 and 124. The range
    // checks above need the values as written, so they come first.
    local.tm_mon -= 1;
    local.tm_year -= 1900;
    // A negative flag lets `mktime` work out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return false;
    out = std::chrono::system_clock::from_time_t(t);
    return true;
}

}  // namespace OndrelSDK

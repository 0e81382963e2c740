#include "adsdk/WatchDog.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "adsdk/AssetDownloader.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/SdkSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace OndrelSDK {

std::string WatchDog::RequestUrl(const std::string& endpoint) {
    std::string base = endpoint.empty() ? SdkSettings::Get().WatchDogEndpoint() : endpoint;
    // The query starts with "?", so the endpoint must not carry a query of its own.
    return base + "?req=" + OndrelUtils::PercentEncode(engine::Application::identifier()) +
           "&t=" + std::to_string(OndrelUtils::GetTimeStamp(true));
}

bool WatchDog::ParseReply(const std::string& text, bool& isHit, bool& isTeu) {
    // With exceptions turned off, broken JSON comes back as a discarded value instead of throwing.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto hit = j.find("is_hit");
    auto teu = j.find("is_teu");
    // Both fields must be integers, so true, 1.0 or "1" is refused and the outputs keep their
    // values. Of the integers only 1 means yes: 2 reads as false.
    if (hit == j.end() || teu == j.end() || !hit->is_number_integer() || !teu->is_number_integer()) return false;
    isHit = hit->get<long long>() == 1;
    isTeu = teu->get<long long>() == 1;
    return true;
}

void WatchDog::CheckDog(const std::string& url, std::function<void()> callback) {
    if (isInit_) {
        if (callback) callback();
        return;
    }
    if (url.empty() && SdkSettings::Get().WatchDogEndpoint().empty()) {
        // No content server and no kill-switch address: nothing can answer, so ads stay off for
        // this run without a request that can only fail.
        OndrelUtils::Log("WatchDog CheckDog has no address: ads stay off");
        return;
    }
    if (callback) waiting_.push_back(std::move(callback));
    url_ = url;
    if (!asking_) Ask();
}

void WatchDog::Ask() {
    backoff_.Started(engine::Time::time());
    std::string request = RequestUrl(url_);
    OndrelUtils::Log("WatchDog CheckDog " + request);
    taskKey_ = OndrelUtils::Md5Sum(request);
    asking_ = true;
    engine::Ref<WatchDog> self(this);
    AssetDownloader::Instance()->DownloadContent(request, 0, 3, [self](const std::string& text) {
        WatchDog* dog = self.Get();
        if (!dog) return;
        dog->asking_ = false;
        bool hit = true, teu = false;
        if (!ParseReply(text, hit, teu)) {
            // Not an answer: the check stays open, ads stay off, and it is asked again later.
            engine::Log::Error("WatchDog bad reply: " + engine::LogQuote(text));
            return;
        }
        dog->isDog_ = hit;
        dog->isTeu_ = teu;
        dog->isInit_ = true;
        dog->backoff_.Reset();
        OndrelUtils::Log(std::string("WatchDog isDog = ") + engine::BoolText(hit) + ", isTeu = " + engine::BoolText(teu));
        auto callbacks = std::move(dog->waiting_);
        dog->waiting_.clear();
        for (auto& callback : callbacks) callback();
    });
}

void WatchDog::Update() {
    if (isInit_ || (waiting_.empty() && !asking_)) return;
    // The downloader drops a request whose retries ran out without a word: its task is gone.
    AssetDownloader* downloader = AssetDownloader::Instance();
    if (asking_ && downloader && !downloader->IsTaskExisted(taskKey_)) asking_ = false;
    if (!asking_ && backoff_.Due(engine::Time::time())) Ask();
}

void WatchDog::RetryNow() {
    if (!isInit_) backoff_.Reset();
}

}  // namespace OndrelSDK

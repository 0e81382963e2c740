/*
 * Fetches a JSON object over HTTP and makes it the settings table. Fetch starts a request, and its
 * completion parses the reply and hands the values to ReplaceValues, which also calls the
 * listeners. A failed request or an unusable reply returns before that step.
 */
#include "engine/platform/services/HttpRemoteSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/WebRequest.h"

namespace engine {

bool HttpRemoteSettings::ParseReply(const std::string& text, std::map<std::string, std::string>& out) {
    // The last argument turns exceptions off: bad JSON comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // Cleared only once the reply is known to be an object, so a failure leaves out untouched.
    out.clear();
    for (auto& [key, value] : j.items()) {
        // From {"a":"x","b":3,"c":true,"d":null} the table gets a=x, b=3 and c=true.
        if (value.is_string()) out[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean()) out[key] = value.dump();
    }
    return true;
}

HttpRemoteSettings::~HttpRemoteSettings() {
    // Abort stops a transfer in flight. A request that finished in the poll now running is past
    // aborting: its completion is still called, and the expired token turns it away.
    alive_.reset();
    if (request_) request_->Abort();
}

void HttpRemoteSettings::Fetch() {
    // One request at a time: a second call during a fetch does nothing.
    if (url_.empty() || request_) return;
    WebRequest::Options options;
    options.timeoutSeconds = 15;
    options.maxBytes = kMaxReplyBytes;
    options.sameHostRedirectsOnly = !otherHosts_;
    options.onComplete = [this, alive = std::weak_ptr<int>(alive_)](WebRequest& r) {
        if (alive.expired()) return;
        // Released before the error checks, so Fetch can be called again after a failure too.
        request_.reset();
        if (!r.error().empty() || r.isHttpError()) {
            Log::Warning("RemoteSettings: cannot fetch " + r.url() + ": " + r.error());
            return;
        }
        std::map<std::string, std::string> values;
        if (!ParseReply(r.text(), values)) {
            Log::Warning("RemoteSettings: reply from " + r.url() + " is not a JSON object");
            return;
        }
        Log::Info("RemoteSettings: " + std::to_string(values.size()) + " values from " + r.url());
        ReplaceValues(std::move(values));
    };
    request_ = WebRequest::Get(url_, std::move(options));
}

}  // namespace engine

#pragma once
// Desktop remote settings: a JSON object of keys and values fetched from the content server once
// at start (Fetch). String members are kept as they are; numbers and booleans by their JSON text;
// other members are skipped. When the server cannot be reached or the reply is not a JSON object
// the table stays as it was (empty at start) and no update is announced. Replies are capped at
// kMaxReplyBytes.
#include <memory>

#include "engine/platform/services/RemoteSettings.h"

namespace engine {

class WebRequest;

class HttpRemoteSettings : public RemoteSettings {
public:
    // A settings file is small: a longer reply (decompressed) is refused.
    static constexpr size_t kMaxReplyBytes = 1024 * 1024;

    explicit HttpRemoteSettings(std::string url) : url_(std::move(url)) {}
    // Redirects are followed only to http or https on the same host unless this is switched on
    // (the setting "remoteSettingsAnyRedirect").
    void SetRedirectsToOtherHosts(bool allowed) { otherHosts_ = allowed; }
    // A pending fetch is aborted; a reply already taken in by the same poll is dropped.
    ~HttpRemoteSettings() override;
    // Starts the request; the reply is taken in on a later frame.
    void Fetch();
    bool fetching() const { return request_ != nullptr; }
    const std::string& url() const { return url_; }

    // The table a reply stands for; false when it is not a JSON object.
    static bool ParseReply(const std::string& text, std::map<std::string, std::string>& out);

private:
    std::string url_;
    bool otherHosts_ = false;
    std::shared_ptr<WebRequest> request_;
    // The completion holds a weak reference: once this object is gone it finds it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine

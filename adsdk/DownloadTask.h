#pragma once
// One queued download: a URL delivered as text, or saved into the cache with its path delivered.
#include <functional>
#include <string>

namespace OndrelSDK {

using DownloadCallback = std::function<void(const std::string&)>;

struct DownloadTask {
    std::string url;
    bool isContent = true;  // deliver the body as text; otherwise the cached file's path
    DownloadCallback callback;
    float delay = 0;        // kept with the task; the queue does not wait for it
    int retry = 0;          // retries left
    std::string hashKey;    // MD5 of the URL: the task's key and the cache file's name
    bool disableCache = false;
};

}  // namespace OndrelSDK

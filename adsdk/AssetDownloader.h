#pragma once
// The SDK's download queue: one request at a time in arrival order, requests for the same URL
// merged while one is pending, failed requests retried at once until their retries run out.
// Files go into a cache in the data folder named by the MD5 of their URL. A download that fails
// for good calls no callback.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adsdk/DownloadTask.h"
#include "adsdk/Singleton.h"

namespace OndrelSDK {

class AssetDownloader : public Singleton<AssetDownloader> {
public:
    // Content delivered as text (configuration tables, promotion and placement files, watchdog
    // replies) is small; a longer reply, counted after decompression, fails like a broken one.
    // Files for the cache (pictures) may be as large as any web request.
    static constexpr size_t kMaxContentBytes = 1024 * 1024;
    // A cached file (a promotion picture) is at most this long, and the cache as a whole keeps
    // to this much, the files used longest ago going first: a server that lists thousands of
    // pictures, or huge ones, cannot fill the player's disk.
    static constexpr size_t kMaxFileBytes = 4u * 1024 * 1024;
    static constexpr uintmax_t kMaxCacheBytes = 32u * 1024 * 1024;

    std::deque<std::shared_ptr<DownloadTask>> taskList;  // first = running or next
    std::map<std::string, std::vector<DownloadCallback>> taskDict;
    bool isRunning = false;
    std::shared_ptr<DownloadTask> currentTask;

    void Download(bool isText, const std::string& url, float delay, int retries, bool disableCache,
                  DownloadCallback callback);
    void DownloadContent(const std::string& url, float delay, int retries, DownloadCallback callback) {
        Download(true, url, delay, retries, false, std::move(callback));
    }
    void DownloadFile(const std::string& url, float delay, int retries, DownloadCallback callback) {
        Download(false, url, delay, retries, false, std::move(callback));
    }
    void DownloadFileDisableCache(const std::string& url, float delay, int retries, DownloadCallback callback) {
        Download(false, url, delay, retries, true, std::move(callback));
    }

    bool IsTaskExisted(const std::string& key) const;
    bool IsAssetCached(const std::string& url) const;
    // The cached file's path, or "" when there is none; a file asked for counts as just used.
    std::string GetCachedAssetFilePath(const std::string& url) const;
    // Drops a cached file that turned out not to be what it should (a picture that does not
    // decode), so that the next run downloads it again.
    static void DropCached(const std::string& path);
    // Deletes cache files, least recently used first, until the cache holds at most `capBytes`;
    // `keep` (the file just written) stays. Returns the number deleted.
    static int TrimCache(const std::string& folder, uintmax_t capBytes, const std::string& keep);
    // Where the cache file for a URL lives (whether or not it exists).
    static std::string CachePathFor(const std::string& url);

private:
    void StartWorker();
    engine::Routine Worker();
    void Deliver(const std::vector<DownloadCallback>& callbacks, const std::string& payload);
};

}  // namespace OndrelSDK

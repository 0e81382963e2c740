#include "adsdk/AssetDownloader.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "adsdk/OndrelUtils.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/WebRequest.h"

namespace OndrelSDK {

// A request that joins a pending one adds only its callback; the kind of payload and the retry
// count stay those of the first request.
void AssetDownloader::Download(bool isText, const std::string& url, float delay, int retries, bool disableCache,
                               DownloadCallback callback) {
    std::string key = OndrelUtils::Md5Sum(url);
    if (IsTaskExisted(key)) {
        // Same URL already queued or running: it answers this caller too.
        taskDict[key].push_back(std::move(callback));
        return;
    }
    auto task = std::make_shared<DownloadTask>();
    task->url = url;
    task->isContent = isText;
    task->callback = callback;
    task->delay = delay;
    task->retry = retries;
    task->hashKey = key;
    task->disableCache = disableCache;
    taskList.push_back(task);
    taskDict[key] = {std::move(callback)};
    StartWorker();
}

bool AssetDownloader::IsTaskExisted(const std::string& key) const { return taskDict.count(key) > 0; }

std::string AssetDownloader::CachePathFor(const std::string& url) {
    return engine::Paths::persistentDataPath() + "/" + OndrelUtils::Md5Sum(url);
}

bool AssetDownloader::IsAssetCached(const std::string& url) const {
    // The `error_code` form reports a failed lookup as "not cached" instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(CachePathFor(url), ec);
}

std::string AssetDownloader::GetCachedAssetFilePath(const std::string& url) const {
    if (!IsAssetCached(url)) return std::string();
    const std::string path = CachePathFor(url);
    std::error_code ec;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return path;
}

void AssetDownloader::DropCached(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::remove(path, ec)) engine::Log::Warning("AssetDownloader dropped the cached file " + path);
}

namespace {

// A cache file's name: the 32 lower-case hexadecimal digits of its URL's MD5, nothing else.
bool IsCacheName(const std::string& name) {
    return name.size() == 32 && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

int AssetDownloader::TrimCache(const std::string& folder, uintmax_t capBytes, const std::string& keep) {
    namespace fs = std::filesystem;
    struct Entry {
        fs::path path;
        uintmax_t size;
        fs::file_time_type used;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsCacheName(it->path().filename().string()) || !it->is_regular_file(ec)) continue;
        const uintmax_t size = it->file_size(ec);
        if (ec) continue;
        entries.push_back({it->path(), size, it->last_write_time(ec)});
        total += size;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    int deleted = 0;
    for (const Entry& e : entries) {
        if (total <= capBytes) break;
        if (e.path == fs::path(keep)) continue;
        if (fs::remove(e.path, ec)) {
            total -= e.size;
            ++deleted;
        }
    }
    return deleted;
}

void AssetDownloader::StartWorker() {
    // `isRunning` is still true while callbacks run, so a download they ask for is only queued and
    // no second worker starts.
    if (isRunning || taskList.empty()) return;
    StartRoutine(Worker());
}

engine::Routine AssetDownloader::Worker() {
    while (!taskList.empty()) {
        isRunning = true;
        currentTask = taskList.front();
        std::shared_ptr<DownloadTask> task = currentTask;
        engine::WebRequest::Options options;
        options.maxBytes = task->isContent ? kMaxContentBytes : kMaxFileBytes;
        auto request = engine::WebRequest::Get(task->url, std::move(options));
        while (!request->isDone()) co_await engine::NextFrame{};

        bool ok = request->error().empty() && !request->isNetworkError() && !request->isHttpError();
        std::string payload;
        if (ok && task->isContent) {
            payload = request->text();
        } else if (ok) {
            // The file is written, and the cache kept to its cap, off the frame loop.
            payload = CachePathFor(task->url);
            auto written = std::make_shared<int>(0);  // 0 while writing, 1 written, -1 failed
            engine::Jobs::Run<int>(
                [path = payload, body = request->text()](engine::JobProgress&) {
                    OndrelUtils::CreateFile(path, body);
                    const std::string folder = std::filesystem::path(path).parent_path().string();
                    return TrimCache(folder, kMaxCacheBytes, path);
                },
                [written](int&) { *written = 1; },
                [written, url = task->url](const std::string& why) {
                    engine::Log::Warning("AssetDownloader cannot cache " + url + ": " + why);
                    *written = -1;
                },
                [written] { *written = -1; });
            while (*written == 0) co_await engine::NextFrame{};
            ok = *written == 1;
        }

        if (ok || task->retry <= 0) {
            // The task and its key go before the callbacks run, so a callback that asks for the
            // same URL again starts a fresh download instead of joining one that is over.
            taskList.erase(std::remove(taskList.begin(), taskList.end(), task), taskList.end());
            std::vector<DownloadCallback> callbacks;
            if (auto it = taskDict.find(task->hashKey); it != taskDict.end()) {
                callbacks = std::move(it->second);
                taskDict.erase(it);
            }
            if (ok) {
                Deliver(callbacks, payload);
            } else {
                engine::Log::Warning("AssetDownloader failed " + task->url + ": " + request->error());
            }
        } else {
            task->retry -= 1;
            engine::Log::Info("AssetDownloader retry " + task->url + " (" + request->error() + "), retries left " +
                              std::to_string(task->retry));
        }
        // Downloads asked for by the callbacks above were queued behind; this loop takes them.
        isRunning = false;
        currentTask.reset();
    }
}

void AssetDownloader::Deliver(const std::vector<DownloadCallback>& callbacks, const std::string& payload) {
    for (auto& cb : callbacks) {
        if (!cb) continue;
        // One caller's failing callback must not starve the others or stop the queue.
        try {
            cb(payload);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("AssetDownloader callback failed: ") + e.what());
        }
    }
}

}  // namespace OndrelSDK

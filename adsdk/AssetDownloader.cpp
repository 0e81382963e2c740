/*
 * Runs the download queue as a coroutine on the engine's frames. A request becomes a task in
 * `taskList` and its callbacks wait in `taskDict` under the MD5 of the URL; the worker fetches the
 * front task, then delivers either the reply text or the path of the cached file. Both containers
 * must change together, since a key left in `taskDict` without its task would make later requests
 * for that URL wait for nothing.
 */
#include "adsdk/AssetDownloader.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "adsdk/OndrelUtils.h"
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
    return IsAssetCached(url) ? CachePathFor(url) : std::string();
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
        // Keeps the task alive in this frame after it has left the queue and `currentTask` is
        // reset.
        std::shared_ptr<DownloadTask> task = currentTask;
        engine::WebRequest::Options options;
        if (task->isContent) options.maxBytes = kMaxContentBytes;
        auto request = engine::WebRequest::Get(task->url, std::move(options));
        while (!request->isDone()) co_await engine::NextFrame{};

        bool ok = request->error().empty() && !request->isNetworkError() && !request->isHttpError();
        std::string payload;
        if (ok && task->isContent) {
            payload = request->text();
        } else if (ok) {
            // For a file the callbacks get the path in the cache, not the bytes.
            payload = CachePathFor(task->url);
            try {
                OndrelUtils::CreateFile(payload, request->text());
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("AssetDownloader cannot cache ") + task->url + ": " + e.what());
                // A failed write counts as a failed download and uses up a retry like a network
                // error.
                ok = false;
            }
        }

        // `retry` counts the attempts after the first: with 2, the third failure is final.
        if (ok || task->retry <= 0) {
            // The task and its key go before the callbacks run, so a callback that asks for the
            // same URL again starts a fresh download instead of joining one that is over.
            taskList.erase(std::remove(taskList.begin(), taskList.end(), task), taskList.end());
            std::vector<DownloadCallback> callbacks;
            if (auto it = taskDict.find(task->hashKey); it != taskDict.end()) {
                // Taken only now, so callers that joined during the request are included.
                callbacks = std::move(it->second);
                taskDict.erase(it);
            }
            if (ok) {
                Deliver(callbacks, payload);
            } else {
                engine::Log::Warning("AssetDownloader failed " + task->url + ": " + request->error());
            }
        } else {
            // The task stays at the front of the queue, so its next attempt runs before any other
            // download.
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

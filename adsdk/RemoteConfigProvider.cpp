#include "adsdk/RemoteConfigProvider.h"

#include <exception>
#include <sstream>

#include "adsdk/AssetDownloader.h"
#include "adsdk/CsvParser.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/SdkSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace OndrelSDK {

std::string RemoteConfigProvider::RemoteConfigUrl() {
    return SdkSettings::Get().RemoteConfigCsvBase() + engine::Application::identifier() + ".csv";
}

void RemoteConfigProvider::ResetForTests() {
    isFromCDN = false;
    configs.clear();
    fetchBackoff.Reset();
}

std::string RemoteConfigProvider::GetValueFromCache(const std::string& key) const {
    for (auto& row : configs)
        if (row.key == key) return row.value;  // the first row of a key wins
    return std::string();
}

void RemoteConfigProvider::FetchFromCDN() {
    AssetDownloader* downloader = AssetDownloader::Instance();
    if (!downloader) return;  // shutting down
    // Every empty read asks again while the table is on its way: those asks must not each join
    // the download with a callback of their own, or one reply would be parsed once per ask.
    const std::string url = RemoteConfigUrl();
    if (downloader->IsTaskExisted(OndrelUtils::Md5Sum(url))) return;
    // The downloader gives up on a server that does not answer after its own retries and says
    // nothing; the next ask waits, longer each time, instead of coming with the next read.
    const double now = engine::Time::time();
    if (!fetchBackoff.Due(now)) return;
    fetchBackoff.Started(now);
    engine::Log::Info("RemoteConfigProvider fetches the fallback table " + url + " (attempt " +
                      std::to_string(fetchBackoff.attempts()) + ", next not before " +
                      std::to_string(static_cast<long long>(fetchBackoff.nextAt())) + " s)");
    downloader->DownloadContent(url, 0, 3, [](const std::string& text) {
        // A table that does not read leaves everything as it was; the next empty read of the
        // provider list asks for it again.
        try {
            std::istringstream in(text);
            std::vector<RemoteConfigObject> rows = CsvParser::LoadObjects<RemoteConfigObject>(in, true, kMaxTableRows);
            configs = std::move(rows);
            isFromCDN = true;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("RemoteConfigProvider cannot read the fallback table: ") + e.what());
        }
    });
}

}  // namespace OndrelSDK

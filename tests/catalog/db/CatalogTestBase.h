#pragma once
// A DataManager on a real SQLite file in a fresh temporary folder, with a fixed clock: UTC now,
// the local time zone offset and the play day are fields the test sets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/CatalogClock.h"
#include "catalog/CatalogRow.h"
#include "catalog/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "support/TestApp.h"

class CatalogTestBase : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = temp.path();
        utcNow = CatalogRow::DaysFromCivil(2024, 3, 15) * 86400 + 10 * 3600;  // 2024-03-15 10:00 UTC
        CatalogClock::SetUtcNow([this] { return utcNow; });
        CatalogClock::SetLocalNow([this] { return utcNow + localOffset; });
        CatalogClock::SetPlayDay([this] { return playDay; });
        dm = DataManager::Instance();
        object = dm->gameObject();
        dm->Init(std::make_unique<CatalogDb>(dbPath()));
    }

    void TearDown() override {
        if (object) engine::DestroyImmediate(object);
        CatalogClock::Reset();
        EngineTest::TearDown();
    }

    std::string dbPath() const { return (dir / "catalog.db").string(); }

    int64_t TodayUtc() const { return utcNow - utcNow % 86400; }

    // "yyyyMMdd" (or with `withTime`, "yyyyMMdd HH:mm") of a moment read as UTC.
    static std::string DateText(int64_t seconds, bool withTime = false) {
        std::time_t t = static_cast<std::time_t>(seconds);
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[32];
        std::strftime(buf, sizeof buf, withTime ? "%Y%m%d %H:%M" : "%Y%m%d", &tm);
        return buf;
    }

    // A picture row: pic_id, priority, type, category, tags, show, date, is_safe, visible_day.
    static CsvRow Pic(const std::string& id, const std::string& date, const std::string& category = "animal",
                      int priority = 0, int show = 1, int visibleDay = 0) {
        return {id, std::to_string(priority), "0", category, "tag", std::to_string(show), date, "1",
                std::to_string(visibleDay)};
    }

    static std::vector<std::string> Ids(const auto& list) {
        std::vector<std::string> ids;
        for (const auto& p : list) ids.push_back(p.pic_id);
        return ids;
    }

    testsupport::TempDir temp;
    std::filesystem::path dir;
    int64_t utcNow = 0;
    int64_t localOffset = 0;
    int playDay = 1;
    engine::GameObject* object = nullptr;
    DataManager* dm = nullptr;
};

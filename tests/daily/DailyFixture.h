#pragma once
// A fresh world and preference store per test, with the local wall clock fixed to a given day.
#include <cstdint>
#include <string>

#include "catalog/CatalogClock.h"
#include "catalog/CatalogRow.h"
#include "engine/core/StaticResets.h"
#include "engine/core/World.h"
#include "engine/io/Prefs.h"
#include "support/TestApp.h"

namespace dailytest {

class DailyRecordFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::Open(dir.str());
        CatalogClock::SetLocalNow([this] { return localNow; });
    }
    void TearDown() override {
        CatalogClock::Reset();
        EngineTest::TearDown();
        engine::Prefs::ResetForTests();
    }
    // The local clock at `hour` o'clock of the given day.
    void SetToday(int year, int month, int day, int hour = 12) {
        localNow = CatalogRow::DaysFromCivil(year, month, day) * 86400 + hour * 3600;
    }
    // Starts the app again on the same store: every scene singleton is made anew.
    void Restart() {
        engine::Prefs::Save();
        engine::World::Get().Clear();
        engine::StaticResets::RunAll();
        engine::Prefs::Open(dir.str());
    }
    testsupport::TempDir dir;
    int64_t localNow = 0;
};

}  // namespace dailytest

#pragma once
// A fresh world, an empty in-memory preference store in a temporary folder and a fixed clock for each test.
#include <cstdint>

#include "catalog/DataStatistics.h"
#include "engine/core/StaticResets.h"
#include "engine/core/World.h"
#include "engine/io/Prefs.h"
#include "support/TestApp.h"

class PlayerRecordsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::Open(dir.str());
        DataStatistics::SetClock([this] { return now; });
    }
    void TearDown() override {
        DataStatistics::SetClock(nullptr);
        EngineTest::TearDown();
        engine::Prefs::ResetForTests();
    }
    // Starts the app again on the same store: every scene singleton is made anew.
    void Restart() {
        engine::Prefs::Save();
        engine::World::Get().Clear();
        engine::StaticResets::RunAll();
        engine::Prefs::Open(dir.str());
    }
    testsupport::TempDir dir;
    int64_t now = 1700000000;  // 2023-11-14
};

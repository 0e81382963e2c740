#pragma once
// A fresh world with an empty preference store in a temporary folder for each test.
#include "engine/core/StaticResets.h"
#include "engine/core/World.h"
#include "engine/io/Prefs.h"
#include "support/TestApp.h"

class RecordsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::Open(dir.str());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Prefs::ResetForTests();
    }
    // Starts the app again on the same store: every scene singleton and cache is made anew.
    void Restart() {
        engine::Prefs::Save();
        engine::World::Get().Clear();
        engine::StaticResets::RunAll();
        engine::Prefs::Open(dir.str());
    }
    testsupport::TempDir dir;
};

#pragma once
// A fresh world with an empty data folder and preference store; photos are made in a folder of
// their own beside it.
#include <filesystem>
#include <string>

#include "engine/core/StaticResets.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "support/TestApp.h"
#include "support/TestPhotos.h"

class PhotoTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(data());
        std::filesystem::create_directories(photos());
        engine::Paths::SetPersistentDataPath(data());
        engine::Prefs::Open(data());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Prefs::ResetForTests();
    }
    std::string data() const { return dir.str() + "/data"; }
    std::string photos() const { return dir.str() + "/photos"; }
    // Writes a photo the test made and returns its path.
    std::string Photo(const std::string& file, testsupport::PhotoFormat format, int w = 320, int h = 240) {
        const std::string path = photos() + "/" + file;
        testsupport::WriteFile(path, testsupport::EncodePhoto(testsupport::MakePhoto(w, h), format));
        return path;
    }
    // Every file under the data folder but the preference store's own.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(data()))
            if (e.is_regular_file() && e.path().filename().string().rfind("prefs.db", 0) != 0)
                files.push_back(std::filesystem::relative(e.path(), data()).string());
        return files;
    }
    void Restart() {
        engine::Prefs::Save();
        engine::World::Get().Clear();
        engine::StaticResets::RunAll();
        engine::Paths::SetPersistentDataPath(data());
        engine::Prefs::Open(data());
    }
    testsupport::TempDir dir;
};

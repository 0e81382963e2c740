#pragma once
// The headless harness: a fresh world on the virtual clock for each test, a temporary data folder,
// and capture of log lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Captures every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& exactLine) const;
    bool ContainsSubstring(const std::string& part) const;
    size_t Count(const std::string& exactLine) const;
    size_t CountSubstring(const std::string& part) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Base fixture: resets the engine (world, clock, input, singletons) before and after each test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs n frames of the frame loop on the virtual clock.
    void Frames(int n = 1);
    LogCapture log;
};

}  // namespace testsupport

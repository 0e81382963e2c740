/*
 * Backs the headless tests with a log recorder, a unique scratch folder and a fixture that resets
 * the engine's global state on both sides of each test, then steps frames on request.
 */
#include "support/TestApp.h"

#include <algorithm>
#include <atomic>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/StaticResets.h"

namespace testsupport {

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so the destructor has to remove it by id_ before
    // lines_ goes away.
    id_ = engine::Log::AddSink([this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { engine::Log::RemoveSink(id_); }

bool LogCapture::Contains(const std::string& exactLine) const { return Count(exactLine) > 0; }

bool LogCapture::ContainsSubstring(const std::string& part) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Counts lines, not occurrences: a line holding the part twice adds one, and an empty part matches
// every line.
size_t LogCapture::CountSubstring(const std::string& part) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

size_t LogCapture::Count(const std::string& exactLine) const {
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), exactLine));
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The random number keeps separate test processes apart; the counter keeps folders within one
    // process distinct even if the random number repeats.
    path_ = std::filesystem::temp_directory_path() /
            ("polypuzzle-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the test run.
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    engine::Engine::ResetForTests();
    engine::StaticResets::RunAll();
    // Cleared last, so lines logged by the two resets don't count towards the test's own.
    log.Clear();
}

void EngineTest::TearDown() {
    engine::Engine::ResetForTests();
    engine::StaticResets::RunAll();
}

void EngineTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Step();
}

}  // namespace testsupport

/*
 * Copies log lines into a size-limited file through a sink registered with Log. Opening first
 * closes any earlier file, then attaches the sink, which stamps each line, rotates the files when
 * the line would pass the cap, and writes it. One process-wide state holds the stream, its byte
 * count and the header. Closing forgets the header, so it has to be written after opening if later
 * files are to repeat it.
 */
#include "engine/io/LogFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
struct FileState {
    // Not recursive: the helpers below run with it held and must not lock it again.
    std::mutex mutex;
    std::ofstream out;
    std::string path;
    uintmax_t cap = LogFile::DEFAULT_CAP;
    int keep = LogFile::DEFAULT_KEEP;
    uintmax_t size = 0;
    int sink = 0;
    std::vector<std::string> header;
};
FileState& F() {
    static FileState state;
    return state;
}

// Called with the mutex held.
void Put(FileState& f, const std::string& text) {
    f.out << text;
    // Flushed at once, so a crash of the program does not lose lines already written.
    f.out.flush();
    f.size += text.size();
}

void PutHeader(FileState& f, bool continued) {
    const std::string stamp = LogFile::TimeStamp(std::chrono::system_clock::now());
    if (continued && !f.header.empty()) Put(f, stamp + " # continued from " + fs::path(f.path).filename().string() + ".1\n");
    for (const auto& line : f.header) Put(f, stamp + " # " + line + "\n");
}

// Called with the mutex held.
void Rotate(FileState& f) {
    f.out.close();
    std::error_code ec;
    // Goes from the oldest down so that no file is overwritten before it has moved: with keep = 2,
    // NAME.1 replaces NAME.2, then NAME becomes NAME.1.
    for (int i = f.keep; i >= 1; --i) {
        const std::string from = i == 1 ? f.path : f.path + "." + std::to_string(i - 1);
        const std::string to = f.path + "." + std::to_string(i);
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    if (f.keep < 1) fs::remove(f.path, ec);
    f.out.open(f.path, std::ios::trunc);
    f.size = 0;
    PutHeader(f, true);
}
}  // namespace

bool LogFile::Open(const std::string& path, uintmax_t capBytes, int keep) {
    Close();
    auto& f = F();
    {
        std::lock_guard lock(f.mutex);
        f.path = path;
        f.cap = capBytes;
        f.keep = keep;
        std::error_code ec;
        // The file is opened for appending, so bytes left by earlier runs count towards the cap.
        f.size = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
        // A failed file_size returns the largest uintmax_t, which would upset the cap check.
        if (ec) f.size = 0;
        f.out.open(path, std::ios::app);
        if (!f.out) {
            f.path.clear();
        }
    }
    if (f.path.empty()) {
        Log::Warning("LogFile: cannot write " + path + "; the log goes to the console only");
        return false;
    }
    f.sink = Log::AddSink([](LogLevel level, const std::string& line) {
        auto& f = F();
        std::lock_guard lock(f.mutex);
        if (!f.out.is_open()) return;
        const char* tag = level == LogLevel::Info ? " I " : level == LogLevel::Warning ? " W " : " E ";
        const std::string text = LogFile::TimeStamp(std::chrono::system_clock::now()) + tag + Log::PlainText(line) + "\n";
        // With a cap of 100 and 90 bytes written, a 10-byte line still fits and an 11-byte one
        // rotates first. An empty file takes a line of any length.
        if (f.size > 0 && f.size + text.size() > f.cap) Rotate(f);
        Put(f, text);
    });
    return true;
}

void LogFile::Close() {
    auto& f = F();
    if (f.sink) Log::RemoveSink(f.sink);
    f.sink = 0;
    std::lock_guard lock(f.mutex);
    f.out.close();
    f.path.clear();
    f.header.clear();
}

void LogFile::WriteHeader(const std::vector<std::string>& lines) {
    auto& f = F();
    std::lock_guard lock(f.mutex);
    f.header = lines;
    if (f.out.is_open()) PutHeader(f, false);
}

std::string LogFile::TimeStamp(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // Starts on strftime's terminating null: the date and time fill 19 characters, so ".481"
    // begins at index 19.
    std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(ms < 0 ? ms + 1000 : ms));
    return text;
}

const std::string& LogFile::path() { return F().path; }

}  // namespace engine

/*
 * Sends log lines to the console and to attached sinks, and makes text fit for them. Sinks,
 * console settings and remembered states sit in one LogState behind a mutex that is held just long
 * enough to read or change them. WriteOnChange compares a topic's last state first and hands over
 * to Write when it differs; the text helpers keep no state.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/StaticResets.h"

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> lastSaid;  // WriteOnChange: topic -> state
};

// The character after the name must close the tag or start its value, so "b>" and "size=20>" match
// but "blue>" does not match "b".
bool StartsWithTag(std::string_view rest, std::string_view name) {
    if (rest.substr(0, name.size()) != name) return false;
    const char next = rest.size() > name.size() ? rest[name.size()] : '\0';
    return next == '>' || next == '=';
}
LogState& State() {
    static LogState state;
    return state;
}
// A test's fresh world forgets what the repeated lines said.
const bool kRegistered = (StaticResets::Add([] {
                              auto& s = State();
                              std::lock_guard lock(s.mutex);
                              s.lastSaid.clear();
                          }),
                          true);
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    std::vector<Sink> sinks;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        // Sinks are copied under the lock and called after it is released, so a sink may itself
        // log or remove a sink without deadlocking. In return, a sink removed by another thread
        // meanwhile can still get this line.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
        console = s.console && level >= s.consoleLevel;
    }
    std::string text(line);
    if (console) {
        const char* tag = level == LogLevel::Info ? "I" : level == LogLevel::Warning ? "W" : "E";
        std::fprintf(stderr, "%s %s\n", tag, PlainText(text).c_str());
    }
    for (auto& sink : sinks) sink(level, text);
}

void Log::WriteOnChange(LogLevel level, std::string_view topic, std::string_view state, std::string_view line) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.lastSaid.find(topic);
        // A new topic skips the comparison, so its first state counts as a change even when that
        // state is empty.
        if (it == s.lastSaid.end()) it = s.lastSaid.emplace(std::string(topic), std::string()).first;
        else if (it->second == state) return;
        it->second = std::string(state);
    }
    // Write takes the same non-recursive mutex, so the block above must have released it by now.
    if (!line.empty()) Write(level, line);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused; as map keys they also make sinks run in the order they
    // were added.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

namespace {

// The length of the UTF-8 sequence starting at text[i], or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes; a stray continuation
    // byte such as 0x80 fits no case and gives 0.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    // 0xC0 and 0xC1 could only encode ASCII, which has a one-byte form.
    if (n == 2 && b < 0xC2) return 0;  // an overlong form
    return n;
}

std::string Escaped(std::string_view text, size_t max, bool quoted) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    size_t i = 0;
    // The limit counts input bytes, so escapes can make the output longer than max.
    while (i < text.size() && i < max) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = Utf8Length(text, i);
        if (n > 1) {
            // With max 4, three ASCII letters and a two-byte character stop after the letters.
            if (i + n > max) break;  // never half a character
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        ++i;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (quoted && (c == '"' || c == '\\')) {
            out += '\\';
            out += static_cast<char>(c);
        } else if (n == 0 || c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    // The quote is closed before the length note, which keeps the note apart from the quoted text.
    if (quoted) out = '"' + out + '"';
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace

std::string LogExcerpt(std::string_view text, size_t max) { return Escaped(text, max, false); }

std::string LogQuote(std::string_view text, size_t max) { return Escaped(text, max, true); }

void Log::SetConsoleLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

std::string Log::PlainText(std::string_view line) {
    static constexpr std::string_view kTags[] = {"color", "b", "i", "size"};
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '<') {
            std::string_view rest = line.substr(i + 1);
            if (!rest.empty() && rest[0] == '/') rest.remove_prefix(1);
            const size_t close = line.find('>', i);
            bool markup = false;
            for (auto tag : kTags) markup = markup || StartsWithTag(rest, tag);
            // "<color=red>hi</color>" becomes "hi"; a known tag with no closing bracket, or any
            // other "<", is copied as ordinary text.
            if (markup && close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        out += line[i++];
    }
    return out;
}

}  // namespace engine

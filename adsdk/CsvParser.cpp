#include "adsdk/CsvParser.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>
#include <memory>

namespace OndrelSDK {
namespace {

// One field per match: an empty field in front of a comma or line break, a quoted field (its
// text between the quotes, doubled quotes kept as they are), or a run of anything but commas
// and line breaks; one comma after the field goes with it. The named group x is the field.
// The three alternatives share the name x; with no automatic capture x is the only group.
constexpr const char* kFieldPattern = R"re((((?<x>(?=[,\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?))re";

struct CodeDeleter {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

const pcre2_code* FieldRegex() {
    static std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        pcre2_code* c = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kFieldPattern), PCRE2_ZERO_TERMINATED,
                                      PCRE2_NO_AUTO_CAPTURE | PCRE2_DUPNAMES, &error, &offset, nullptr);
        if (!c) throw std::logic_error("CsvUtil: field pattern does not compile");
        return std::unique_ptr<pcre2_code, CodeDeleter>(c);
    }();
    return code.get();
}

// The text of whichever x group took part in the match.
std::string GroupX(const pcre2_code* code, pcre2_match_data* data, const std::string& subject) {
    PCRE2_SPTR table = nullptr;
    uint32_t count = 0, entrySize = 0;
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
    uint32_t pairs = pcre2_get_ovector_count(data);
    for (uint32_t i = 0; i < count; ++i) {
        PCRE2_SPTR entry = table + i * entrySize;
        uint32_t group = (static_cast<uint32_t>(entry[0]) << 8) | entry[1];
        if (group >= pairs || ov[2 * group] == PCRE2_UNSET) continue;
        return subject.substr(ov[2 * group], ov[2 * group + 1] - ov[2 * group]);
    }
    return std::string();
}

}  // namespace

std::vector<std::string> CsvParser::EnumerateCsvLine(const std::string& line) {
    std::vector<std::string> values;
    const pcre2_code* code = FieldRegex();
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(code, nullptr));
    auto subject = reinterpret_cast<PCRE2_SPTR>(line.data());
    PCRE2_SIZE start = 0;
    uint32_t options = 0;
    while (start <= line.size()) {
        int rc = pcre2_match(code, subject, line.size(), start, options, data.get(), nullptr);
        if (rc == PCRE2_ERROR_NOMATCH) {
            if (options == 0) break;
            // No non-empty match where the last empty one was: move on by one character.
            options = 0;
            ++start;
            continue;
        }
        if (rc < 0) throw std::runtime_error("CsvUtil: cannot split line '" + line + "'");
        values.push_back(GroupX(code, data.get(), line));
        PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
        // After an empty match the next attempt at the same place must not be empty again.
        options = ov[0] == ov[1] ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
        start = ov[1];
    }
    return values;
}

std::string CsvParser::RemoveSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
    return out;
}

CsvParser::HeaderMap CsvParser::ParseHeader(const std::string& header) {
    HeaderMap map;
    std::vector<std::string> columns = EnumerateCsvLine(header);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        std::string column = Trim(columns[i]);
        if (!column.empty() && column[0] == '#') continue;
        std::string name = RemoveSpaces(column);
        bool replaced = false;
        for (auto& entry : map) {
            if (entry.first == name) {
                entry.second = i;  // a later column of the same name wins, keeping its place
                replaced = true;
                break;
            }
        }
        if (!replaced) map.emplace_back(name, i);
    }
    return map;
}

bool CsvParser::ReadLine(std::istream& reader, std::string& line) {
    line.clear();
    std::istream::int_type c = reader.get();
    if (c == std::istream::traits_type::eof()) return false;
    while (c != std::istream::traits_type::eof()) {
        if (c == '\n') break;
        if (c == '\r') {
            if (reader.peek() == '\n') reader.get();
            break;
        }
        line.push_back(static_cast<char>(c));
        c = reader.get();
    }
    return true;
}

std::string CsvParser::Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

bool CsvParser::SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string CsvParser::QuoteIfNeeded(const std::string& text) {
    if (text.find_first_of(quotedChars) == std::string::npos) return text;
    return "\"" + text + "\"";
}

std::ifstream CsvParser::OpenForReading(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("CsvUtil: cannot open '" + fileName + "' for reading");
    return in;
}

std::ofstream CsvParser::OpenForWriting(const std::string& fileName, std::ios::openmode mode) {
    std::ofstream out(fileName, mode | std::ios::out | std::ios::binary);
    if (!out) throw std::runtime_error("CsvUtil: cannot open '" + fileName + "' for writing");
    return out;
}

}  // namespace OndrelSDK

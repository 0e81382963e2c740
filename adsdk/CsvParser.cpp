#include "adsdk/CsvParser.h"

#include <cctype>
#include <memory>
#include <stdexcept>

namespace OndrelSDK {
namespace {

bool IsBreak(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The quoted field that starts at `open` (a quote): its text runs to the last quote after which
// the text is not a doubled quote, or, when the line ends inside the quotes, to the last doubled
// quote before the end (the first quote of that pair then closes the field). Doubled quotes stay
// as they are. Returns false when there is no such closing quote or the text would be empty.
bool QuotedField(const std::string& line, size_t open, size_t& textEnd) {
    size_t q = open + 1;
    size_t lastPair = std::string::npos;
    while (q < line.size()) {
        if (line[q] != '"') {
            ++q;
        } else if (q + 1 < line.size() && line[q + 1] == '"') {
            lastPair = q;
            q += 2;
        } else {
            break;
        }
    }
    if (q < line.size() && q > open + 1) {
        textEnd = q;
        return true;
    }
    if (q >= line.size() && lastPair != std::string::npos && lastPair > open + 1) {
        textEnd = lastPair;
        return true;
    }
    return false;
}

}  // namespace

// Fields, left to right: in front of a comma or line break an empty field; a quoted field (its
// text between the quotes); otherwise a run of anything but commas and line breaks. One comma
// after a field goes with it; a line break gives an empty field of its own and is skipped.
std::vector<std::string> CsvParser::EnumerateCsvLine(const std::string& line) {
    std::vector<std::string> values;
    size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (IsBreak(c)) {
            values.emplace_back();
            ++at;
            continue;
        }
        size_t textEnd = 0;
        if (c == '"' && QuotedField(line, at, textEnd)) {
            values.push_back(line.substr(at + 1, textEnd - at - 1));
            at = textEnd + 1;
        } else {
            size_t end = at;
            while (end < line.size() && !IsBreak(line[end])) ++end;
            values.push_back(line.substr(at, end - at));
            at = end;
        }
        if (at < line.size() && line[at] == ',') ++at;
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

/*
 * Maps CSV text to and from typed records through the member lists that CsvMembersOf<T>()
 * supplies. LoadObjects reads the header once, then gives each further line to ParseLineToObject,
 * which splits it and passes one name and value at a time to SetField, where the member's setter
 * converts and stores the text. LoadObject and SaveObject use another layout without a header, one
 * name and value per line. Saving runs the opposite way, through the members' getters and
 * QuoteIfNeeded. The class keeps no mutable state, so everything a call needs travels in its
 * arguments.
 */
#pragma once
// Reads CSV text into records and writes records back. Reading is driven by the header line:
// columns are matched to members by name (case-insensitively, white space removed from the
// header names), columns starting with "#" are comments and unknown columns are ignored.
#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "adsdk/CsvMember.h"
#include "engine/core/Log.h"

namespace OndrelSDK {

class CsvParser {
public:
    // Column name -> column index, in the order the names first appeared.
    using HeaderMap = std::vector<std::pair<std::string, int>>;
    // Holds addresses of entries in the CsvMembersOf<T>() list, not copies, so that list must stay
    // alive and unresized for as long as a Members value is in use.
    template <class T>
    using Members = std::vector<const CsvMember<T>*>;

    // A written value containing one of these is wrapped in double quotes.
    static inline const std::string quotedChars = ",;";

    // `maxRows`: a table with more rows throws CsvValue::FormatError (tables from a server are capped).
    template <class T>
    static std::vector<T> LoadObjects(std::istream& reader, bool strict, size_t maxRows = SIZE_MAX);
    template <class T>
    static std::vector<T> LoadObjects(const std::string& fileName, bool strict);
    // Fills an existing record from lines such as "speed,3"; members that no line names keep the
    // values they had on entry.
    template <class T>
    static void LoadObject(std::istream& reader, T& target);
    template <class T>
    static void LoadObject(const std::string& fileName, T& target);

    template <class T>
    static void SaveObject(const T& record, std::ostream& writer);
    template <class T>
    static void SaveObject(const T& record, const std::string& fileName, std::ios::openmode mode);
    template <class T>
    static void SaveObjects(const std::vector<T>& records, std::ostream& writer);
    template <class T>
    static void SaveObjects(const std::vector<T>& records, const std::string& fileName, std::ios::openmode mode);
    template <class T>
    static void SaveObjectsWithoutHeader(const std::vector<T>& records, const std::string& fileName);

    template <class T>
    static void WriteHeader(const Members<T>& fields, std::ostream& writer);
    template <class T>
    static void WriteObjectToLine(const T& record, const Members<T>& fields, std::ostream& writer);

    static HeaderMap ParseHeader(const std::string& header);
    template <class T>
    static bool ParseLineToObject(const std::string& line, const HeaderMap& header, const Members<T>& fields,
                                  const Members<T>& properties, T& target, bool strict);
    template <class T>
    static bool SetField(const std::string& name, const std::string& value, const Members<T>& fields,
                         const Members<T>& properties, T& target);
    template <class V>
    static V ParseString(const std::string& value) {
        return CsvValue::Parse<V>(value);
    }

    // The field values of one line, in order (see CsvParser.cpp for the splitting rules).
    static std::vector<std::string> EnumerateCsvLine(const std::string& line);
    static std::string RemoveSpaces(const std::string& text);

    // Reads one line ending in "\n", "\r" or "\r\n"; false at the end of the input.
    static bool ReadLine(std::istream& reader, std::string& line);

private:
    static std::string Trim(const std::string& text);
    static bool SameNameIgnoringCase(const std::string& a, const std::string& b);
    static std::string QuoteIfNeeded(const std::string& text);
    static std::ifstream OpenForReading(const std::string& fileName);
    static std::ofstream OpenForWriting(const std::string& fileName, std::ios::openmode mode);

    template <class T>
    static Members<T> FieldsOf(bool publicOnly);
    template <class T>
    static Members<T> PropertiesOf();
};

// Collects plain fields, and hidden ones too unless publicOnly is set. Loading passes false and
// saving passes true, so a hidden field can be filled from a table but is not written back. The
// order of the member list is kept and becomes the column order when saving.
template <class T>
CsvParser::Members<T> CsvParser::FieldsOf(bool publicOnly) {
    Members<T> out;
    for (auto& m : CsvMembersOf<T>())
        if (m.kind == CsvMemberKind::Field || (!publicOnly && m.kind == CsvMemberKind::HiddenField)) out.push_back(&m);
    return out;
}

// Used by the load functions only; the save functions work from FieldsOf, so properties do not
// appear in their output.
template <class T>
CsvParser::Members<T> CsvParser::PropertiesOf() {
    Members<T> out;
    for (auto& m : CsvMembersOf<T>())
        if (m.kind == CsvMemberKind::Property) out.push_back(&m);
    return out;
}

template <class T>
std::vector<T> CsvParser::LoadObjects(std::istream& reader, bool strict, size_t maxRows) {
    std::vector<T> result;
    std::string line;
    if (!ReadLine(reader, line)) return result;  // no header, no records
    HeaderMap header = ParseHeader(line);
    Members<T> fields = FieldsOf<T>(false);
    Members<T> properties = PropertiesOf<T>();
    while (ReadLine(reader, line)) {
        // Counts the records kept so far, not the lines read, and is tested before the line is
        // parsed: with maxRows 2, the line of a third record throws. The exception discards the
        // records already collected, so the caller never gets a partial list.
        if (result.size() >= maxRows)
            throw CsvValue::FormatError("CsvUtil: more than " + std::to_string(maxRows) + " rows");
        // Each line starts from a value-initialised record, because SetField touches only the
        // members it finds; reusing one record would carry values over from the previous row.
        T record{};
        // A line that sets no member at all adds no record, so the result can be shorter than the
        // table.
        if (ParseLineToObject(line, header, fields, properties, record, strict)) result.push_back(std::move(record));
    }
    return result;
}

template <class T>
std::vector<T> CsvParser::LoadObjects(const std::string& fileName, bool strict) {
    std::ifstream in = OpenForReading(fileName);
    // Leaves maxRows at its default of SIZE_MAX, so a table opened by file name is in effect
    // uncapped.
    return LoadObjects<T>(in, strict);
}

// Picks values by the index stored with each column name. With key at 0 and value at 2, the line
// "a,b,c" gives key "a" and value "c"; the line "a,b" sets key only. A short line is not rejected:
// strict merely adds a warning for each missing column. The result is true once at least one
// member was set.
template <class T>
bool CsvParser::ParseLineToObject(const std::string& line, const HeaderMap& header, const Members<T>& fields,
                                  const Members<T>& properties, T& target, bool strict) {
    std::vector<std::string> values = EnumerateCsvLine(line);
    bool any = false;
    for (auto& [name, index] : header) {
        if (index < static_cast<int>(values.size())) {
            if (SetField(name, values[index], fields, properties, target)) any = true;
        } else if (strict) {
            engine::Log::Warning("CsvUtil: error parsing line '" + engine::LogExcerpt(line) + "': not enough fields");
        }
    }
    return any;
}

// Searches properties and fields separately and stops at the first match in each. If a property
// and a field share a name, both receive the value, the field last. A FormatError from a setter
// passes straight through to the caller of the load.
template <class T>
bool CsvParser::SetField(const std::string& name, const std::string& value, const Members<T>& fields,
                         const Members<T>& properties, T& target) {
    bool set = false;
    for (auto* p : properties) {
        if (SameNameIgnoringCase(p->name, name)) {
            p->set(target, value);
            set = true;
            break;
        }
    }
    for (auto* f : fields) {
        if (SameNameIgnoringCase(f->name, name)) {
            f->set(target, value);
            set = true;
            break;
        }
    }
    return set;
}

template <class T>
void CsvParser::LoadObject(std::istream& reader, T& target) {
    Members<T> fields = FieldsOf<T>(false);
    Members<T> properties = PropertiesOf<T>();
    std::string line;
    while (ReadLine(reader, line)) {
        // Tested before splitting, so a comment line is skipped without a warning even when it
        // holds no comma.
        if (!line.empty() && line[0] == '#') continue;
        std::vector<std::string> values = EnumerateCsvLine(line);
        if (values.size() < 2) {
            engine::Log::Warning("CsvUtil: ignoring line '" + engine::LogExcerpt(line) + "': not enough fields");
            continue;
        }
        // No header line goes through ParseHeader here, so the name is cleaned at this point.
        // Values after the second are ignored, and so is the result: an unknown name is passed
        // over silently.
        SetField(RemoveSpaces(Trim(values[0])), values[1], fields, properties, target);
    }
}

template <class T>
void CsvParser::LoadObject(const std::string& fileName, T& target) {
    std::ifstream in = OpenForReading(fileName);
    LoadObject(in, target);
}

// Ends its line itself, while WriteObjectToLine does not; callers of the latter place the breaks
// between records. Names go out unquoted, so a member name must not contain a comma.
template <class T>
void CsvParser::WriteHeader(const Members<T>& fields, std::ostream& writer) {
    for (size_t i = 0; i < fields.size(); ++i) writer << (i ? "," : "") << fields[i]->name;
    writer << "\n";
}

template <class T>
void CsvParser::WriteObjectToLine(const T& record, const Members<T>& fields, std::ostream& writer) {
    for (size_t i = 0; i < fields.size(); ++i) writer << (i ? "," : "") << QuoteIfNeeded(fields[i]->get(record));
}

template <class T>
void CsvParser::SaveObject(const T& record, std::ostream& writer) {
    Members<T> fields = FieldsOf<T>(true);
    // The break comes before each line but the first, so the output has no trailing newline.
    for (size_t i = 0; i < fields.size(); ++i)
        writer << (i ? "\n" : "") << fields[i]->name << "," << QuoteIfNeeded(fields[i]->get(record));
}

template <class T>
void CsvParser::SaveObject(const T& record, const std::string& fileName, std::ios::openmode mode) {
    std::ofstream out = OpenForWriting(fileName, mode);
    SaveObject(record, out);
}

template <class T>
void CsvParser::SaveObjects(const std::vector<T>& records, std::ostream& writer) {
    Members<T> fields = FieldsOf<T>(true);
    WriteHeader(fields, writer);
    for (size_t i = 0; i < records.size(); ++i) {
        if (i) writer << "\n";
        WriteObjectToLine(records[i], fields, writer);
    }
}

// The header is written whatever the mode, so adding rows to an existing table is the job of
// SaveObjectsWithoutHeader.
template <class T>
void CsvParser::SaveObjects(const std::vector<T>& records, const std::string& fileName, std::ios::openmode mode) {
    std::ofstream out = OpenForWriting(fileName, mode);
    SaveObjects(records, out);
}

template <class T>
void CsvParser::SaveObjectsWithoutHeader(const std::vector<T>& records, const std::string& fileName) {
    std::ofstream out = OpenForWriting(fileName, std::ios::app);
    Members<T> fields = FieldsOf<T>(true);
    for (auto& r : records) {
        // SaveObjects leaves its last record without a line break, so the break has to come first
        // here; otherwise the first appended record would run on from the last stored one.
        out << "\n";
        WriteObjectToLine(r, fields, out);
    }
}

}  // namespace OndrelSDK

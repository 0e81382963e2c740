#pragma once
// One named member of a CSV record type. C++ has no reflection, so a record type lists its
// members once:
//
//   struct Row {
//       std::string key;
//       int weight = 0;
//       static std::vector<OndrelSDK::CsvMember<Row>> CsvMembers() {
//           return {{"key", &Row::key}, {"weight", &Row::weight}};
//       }
//   };
//
// Public fields are read and written. Hidden fields (CsvMemberKind::HiddenField) and properties
// (a setter, optionally a getter) are only read: saving writes the public fields alone.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "adsdk/CsvValue.h"

namespace OndrelSDK {

enum class CsvMemberKind { Field, HiddenField, Property };

template <class T>
struct CsvMember {
    std::string name;
    CsvMemberKind kind = CsvMemberKind::Field;
    std::function<void(T&, const std::string&)> set;  // converts the text by the member's type
    std::function<std::string(const T&)> get;         // text form (fields only)

    template <class V>
    CsvMember(std::string memberName, V T::*field, CsvMemberKind memberKind = CsvMemberKind::Field)
        : name(std::move(memberName)), kind(memberKind) {
        set = [field](T& target, const std::string& text) { target.*field = CsvValue::Parse<V>(text); };
        get = [field](const T& target) { return CsvValue::ToText(target.*field); };
    }

    // A property: `setter` receives the converted value.
    template <class V>
    static CsvMember Property(std::string memberName, std::function<void(T&, V)> setter) {
        CsvMember m;
        m.name = std::move(memberName);
        m.kind = CsvMemberKind::Property;
        m.set = [setter](T& target, const std::string& text) { setter(target, CsvValue::Parse<V>(text)); };
        return m;
    }

private:
    CsvMember() = default;
};

// The members of T, as T::CsvMembers() lists them.
template <class T>
const std::vector<CsvMember<T>>& CsvMembersOf() {
    static const std::vector<CsvMember<T>> members = T::CsvMembers();
    return members;
}

}  // namespace OndrelSDK

/*
 * Holds the settings in one shared JSON object that is merged into, set and searched. MergeFile
 * parses a file and passes it to Merge, where later values win over earlier ones. Has and the
 * typed getters look values up through Find.
 */
#include "engine/core/Settings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {
nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}

void MergeInto(nlohmann::json& into, const nlohmann::json& from) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        // Two objects merge member by member; anything else, arrays included, is replaced whole.
        // {"a":{"x":1,"y":2}} with {"a":{"y":3}} laid over it keeps x at 1 and sets y to 3.
        if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object())
            MergeInto(into[it.key()], *it);
        else
            into[it.key()] = *it;
    }
}
}  // namespace

void Settings::Merge(const nlohmann::json& object) {
    if (!object.is_object()) throw std::runtime_error("settings must be a JSON object");
    MergeInto(Values(), object);
}

void Settings::MergeFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read settings file " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, a parse error comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("settings file " + path + " is not a JSON object");
    Merge(j);
}

// The key is stored literally, as a top-level member; dots do not reach into objects here.
void Settings::Set(const std::string& key, nlohmann::json value) { Values()[key] = std::move(value); }
bool Settings::Has(const std::string& key) { return Find(key) != nullptr; }
const nlohmann::json& Settings::All() { return Values(); }
void Settings::Clear() { Values() = nlohmann::json::object(); }

const nlohmann::json* Settings::Find(const std::string& key) {
    const nlohmann::json* cur = &Values();
    size_t start = 0;
    for (;;) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(part);
        if (it == cur->end()) {
            // A key that itself holds dots.
            if (start == 0) {
                auto whole = cur->find(key);
                return whole == cur->end() ? nullptr : &*whole;
            }
            return nullptr;
        }
        cur = &*it;
        if (dot == std::string::npos) return cur;
        start = dot + 1;
    }
}

}  // namespace engine

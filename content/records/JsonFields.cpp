/*
 * Reads single fields out of a parsed JSON record and keeps the first fault as "where: what" in
 * error. The field readers return false on a fault, so a caller can chain them with && and stop
 * there. section differs: it returns a record either way, so its fault shows only in error. An out
 * value is written only after its checks have passed.
 */
#include "content/records/JsonFields.h"

#include <algorithm>

namespace gallop::content {

using nlohmann::json;

namespace {
std::string quoted(const char* key) {
    return std::string("'") + key + "'";
}
constexpr size_t kShownText = 40;
} // namespace

std::string JsonFields::shown(const json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "a record";
    if (!value.is_string()) return value.dump(); // a number, true, false or null: short
    const std::string& s = value.get_ref<const std::string&>();
    if (s.size() <= kShownText) return '"' + s + '"';
    // The limit counts bytes, so the cut may land inside a letter. If a two-byte letter fills
    // bytes 39 and 40, the cut steps back to 39 and that letter is left out whole.
    size_t cut = kShownText;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut; // whole UTF-8 letters
    return '"' + s.substr(0, cut) + "...\"";
}

// Later faults do not replace the first. The constant false lets a reader return this call
// directly.
bool JsonFields::fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
    return false;
}

const nlohmann::json& JsonFields::section(const nlohmann::json& doc, const char* key) {
    // Static because a reference to it is returned and must outlive the call. Reads from it find
    // their fields missing, so optional ones keep their defaults.
    static const nlohmann::json none = nlohmann::json::object();
    auto it = doc.find(key);
    if (it == doc.end()) return none;
    if (!it->is_object()) {
        fail(key, "not a record");
        return none;
    }
    return *it;
}

bool JsonFields::number(const json& j, const char* key, const std::string& where, float& out, float lo,
                        float hi, bool required) {
    auto it = j.find(key);
    if (it == j.end()) return required ? fail(where, "no " + quoted(key)) : true;
    if (!it->is_number()) return fail(where, quoted(key) + " is not a number");
    const float v = it->get<float>();
    // Put as a negated range test so that a NaN, which fails both comparisons, is refused as well.
    if (!(v >= lo && v <= hi)) return fail(where, quoted(key) + " = " + shown(*it) + " is out of range");
    out = v;
    return true;
}

bool JsonFields::integer(const json& j, const char* key, const std::string& where, int& out, int lo, int hi,
                         bool required) {
    auto it = j.find(key);
    if (it == j.end()) return required ? fail(where, "no " + quoted(key)) : true;
    // This goes by how the number was written: 3 passes, while 3.0 is stored as a float and
    // refused.
    if (!it->is_number_integer()) return fail(where, quoted(key) + " is not a whole number");
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return fail(where, quoted(key) + " = " + shown(*it) + " is out of range");
    out = int(v);
    return true;
}

bool JsonFields::text(const json& j, const char* key, const std::string& where, std::string& out,
                      bool required) {
    auto it = j.find(key);
    if (it == j.end()) return required ? fail(where, "no " + quoted(key)) : true;
    if (!it->is_string() || it->get<std::string>().empty())
        return fail(where, quoted(key) + " is not a name");
    out = it->get<std::string>();
    return true;
}

bool JsonFields::colour(const json& j, const char* key, const std::string& where, Vec3& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != 3 ||
        !std::all_of(it->begin(), it->end(), [](const json& c) { return c.is_number(); }))
        return fail(where, quoted(key) + " is not [r, g, b]");
    // A channel outside the range is clamped and not a fault: [1.5, 0, 0] is read as [1, 0, 0].
    for (int i = 0; i < 3; ++i) out[i] = std::clamp((*it)[size_t(i)].get<float>(), 0.f, 1.f);
    return true;
}

} // namespace gallop::content

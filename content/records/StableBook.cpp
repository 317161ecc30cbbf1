/*
 * Turns the text of a stable record into a book of six horses, or into a single fault. The outer
 * shape and the count are checked before any horse is read, and the first fault ends the reading,
 * so a half-filled book does not leave the reader. parse gives that fault to its caller; load
 * sends the same reader through RecordFile, which logs the fault and returns builtIn instead.
 */
#include "content/records/StableBook.h"

#include <set>

#include "content/records/JsonFields.h"
#include "content/records/RecordFile.h"

namespace gallop::content {

using nlohmann::json;

namespace {

std::optional<StableBook> readStable(const json& doc, std::string& error) {
    constexpr int kHorses = StableBook::kHorses;
    auto list = doc.is_object() ? doc.find("horses") : doc.end();
    // The is_object test comes first, so list is dereferenced only once it points at a real entry.
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        error = "no 'horses' list";
        return std::nullopt;
    }
    if (list->size() != size_t(kHorses)) {
        error =
            "the stable holds " + std::to_string(kHorses) + " horses, not " + std::to_string(list->size());
        return std::nullopt;
    }
    StableBook book;
    JsonFields f;
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& h = (*list)[i];
        const std::string where = "horse " + std::to_string(i);
        HorseRecord r;
        if (!h.is_object()) f.fail(where, "not a record");
        if (!f.error.empty() || !f.text(h, "name", where, r.name, true) ||
            !f.text(h, "coat", where, r.coat, true) || !f.colour(h, "accent", where, r.accent))
            break;
        // insert gives false in second when the set already holds the name. The match is exact, so
        // "Duke" and "duke" count as two names.
        if (!names.insert(r.name).second) {
            f.fail(where, "the name '" + r.name + "' is taken");
            break;
        }
        book.horses.push_back(std::move(r));
    }
    if (!f.error.empty()) {
        error = f.error;
        return std::nullopt;
    }
    return book;
}

} // namespace

std::optional<StableBook> StableBook::parse(const std::string& text, std::string& error) {
    return RecordFile::parse<StableBook>(text, error, readStable);
}

StableBook StableBook::load() {
    return RecordFile::load<StableBook>("horses.json", readStable, builtIn, "using the built-in stable");
}

StableBook StableBook::builtIn() {
    StableBook b;
    // These rows do not pass through readStable, so the count and the distinct names must be kept
    // by hand.
    b.horses = {{"Duke", "bay", {0.80f, 0.16f, 0.16f}},       {"Ember", "chestnut", {0.15f, 0.35f, 0.75f}},
                {"Raven", "black", {0.90f, 0.72f, 0.15f}},    {"Misty", "grey", {0.55f, 0.25f, 0.65f}},
                {"Sunny", "palomino", {0.10f, 0.50f, 0.35f}}, {"Dusty", "dun", {0.92f, 0.45f, 0.12f}}};
    return b;
}

} // namespace gallop::content

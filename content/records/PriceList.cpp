/*
 * Reads the horse prices and the riders on offer from JSON, all or nothing. readPrices first
 * checks that both lists exist and have an allowed size, then reads horses and after them riders,
 * stopping at the first fault. A price belongs to its horse only by its place in the list, which
 * is why the list must have exactly StableBook::kHorses entries. When the file cannot be used,
 * load turns to builtIn.
 */
#include "content/records/PriceList.h"

#include "content/records/JsonFields.h"
#include "content/records/RecordFile.h"
#include "content/records/StableBook.h"

namespace gallop::content {

using nlohmann::json;

namespace {

std::optional<PriceList> readPrices(const json& doc, std::string& error) {
    // Gives a pointer into doc, or null when the key is missing or holds no list. If doc is not an
    // object both lookups give null, and the message names 'horses'.
    const auto list = [&](const char* key) -> const json* {
        auto it = doc.is_object() ? doc.find(key) : doc.end();
        return doc.is_object() && it != doc.end() && it->is_array() ? &*it : nullptr;
    };
    const json* horses = list("horses");
    const json* riders = list("riders");
    if (!horses || !riders) {
        error = horses ? "no 'riders' list" : "no 'horses' list";
        return std::nullopt;
    }
    if (horses->size() != size_t(StableBook::kHorses)) {
        error = "the stable has " + std::to_string(StableBook::kHorses) + " horses to price, not " +
                std::to_string(horses->size());
        return std::nullopt;
    }
    if (riders->empty() || riders->size() > size_t(PriceList::kMaxRiders)) {
        error = "the shop has 1 to " + std::to_string(PriceList::kMaxRiders) + " riders, not " +
                std::to_string(riders->size());
        return std::nullopt;
    }
    PriceList out;
    JsonFields f;
    // A bad price does not break out of the loop; the test of f.error ends it on the next pass and
    // also keeps the riders' loop from starting.
    for (size_t i = 0; i < horses->size() && f.error.empty(); ++i) {
        const json& p = (*horses)[i];
        // The type test has to come first, since get<long long>() throws on a value such as a
        // string. Both 0 and kMaxPrice are accepted.
        if (!p.is_number_integer() || p.get<long long>() < 0 || p.get<long long>() > PriceList::kMaxPrice)
            f.fail("horse " + std::to_string(i), "price " + JsonFields::shown(p) +
                                                     " is not a whole number from 0 to " +
                                                     std::to_string(PriceList::kMaxPrice));
        else
            out.horses.push_back(p.get<int>());
    }
    for (size_t i = 0; i < riders->size() && f.error.empty(); ++i) {
        const json& r = (*riders)[i];
        const std::string where = "rider " + std::to_string(i);
        RiderOffer o;
        if (!r.is_object()) {
            f.fail(where, "not a record");
            break;
        }
        // Name and price are required; a missing accent keeps the default colour of RiderOffer.
        if (!f.text(r, "name", where, o.name, true) || !f.colour(r, "accent", where, o.accent) ||
            !f.integer(r, "price", where, o.price, 0, PriceList::kMaxPrice, true))
            break;
        out.riders.push_back(std::move(o));
    }
    if (!f.error.empty()) {
        error = f.error;
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<PriceList> PriceList::parse(const std::string& text, std::string& error) {
    return RecordFile::parse<PriceList>(text, error, readPrices);
}

PriceList PriceList::load() {
    return RecordFile::load<PriceList>("prices.json", readPrices, builtIn, "using the built-in prices");
}

PriceList PriceList::builtIn() {
    PriceList p;
    // These values do not pass through readPrices, so its size checks do not cover them: a change
    // to StableBook::kHorses needs a matching edit here.
    p.horses = {0, 2500, 5000, 8000, 12000, 20000};
    p.riders = {{"Alex", {0.16f, 0.35f, 0.75f}, 0},
                {"Maya", {0.80f, 0.18f, 0.40f}, 1500},
                {"Theo", {0.15f, 0.55f, 0.30f}, 3000},
                {"Lena", {0.92f, 0.62f, 0.10f}, 6000}};
    return p;
}

} // namespace gallop::content

// The grandstand, flags and trees round a ride's ground: the arena and the race track records both
// write them, under the same keys and within the same limits.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "content/records/JsonFields.h"

namespace gallop::content {

// Reads them from DOC into PLAN's standLength, standRows, flags, trees and treeSeed, leaving what
// is missing as it was; RECORD names the record itself in a fault of its flags count.
template <class Plan>
bool readSurroundings(JsonFields& f, const nlohmann::json& doc, const char* record, Plan& plan) {
    const nlohmann::json& stand = f.section(doc, "grandstand");
    const nlohmann::json& trees = f.section(doc, "trees");
    int seed = int(plan.treeSeed);
    const bool read = f.number(stand, "length", "grandstand", plan.standLength, 0.f, 120.f) &&
                      f.integer(stand, "rows", "grandstand", plan.standRows, 1, 20) &&
                      f.integer(doc, "flags", record, plan.flags, 0, 60) &&
                      f.integer(trees, "count", "trees", plan.trees, 0, 400) &&
                      f.integer(trees, "seed", "trees", seed, 0, 1 << 30);
    if (!read || !f.error.empty()) return false;
    plan.treeSeed = uint32_t(seed);
    return true;
}

} // namespace gallop::content

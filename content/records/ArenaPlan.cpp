#include "content/records/ArenaPlan.h"

#include "content/records/ContentFiles.h"
#include "content/records/JsonFields.h"
#include "engine/core/Log.h"

namespace gallop::content {

using nlohmann::json;

std::optional<ArenaPlan> ArenaPlan::parse(const std::string& text, std::string& error) {
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON record";
        return std::nullopt;
    }
    ArenaPlan p;
    JsonFields f;
    const json& ring = f.section(doc, "ring");
    const json& start = f.section(doc, "start");
    const json& stand = f.section(doc, "grandstand");
    const json& trees = f.section(doc, "trees");
    int seed = int(p.treeSeed);
    f.number(ring, "width", "ring", p.ring.x, 30.f, 120.f) &&
        f.number(ring, "depth", "ring", p.ring.y, 20.f, 80.f) &&
        f.number(start, "x", "start", p.start.x, -60.f, 60.f) &&
        f.number(start, "z", "start", p.start.y, -40.f, 40.f) &&
        f.number(start, "heading", "start", p.startHeading, -360.f, 360.f) &&
        f.number(stand, "length", "grandstand", p.standLength, 0.f, 120.f) &&
        f.integer(stand, "rows", "grandstand", p.standRows, 1, 20) &&
        f.integer(doc, "flags", "arena", p.flags, 0, 60) &&
        f.integer(trees, "count", "trees", p.trees, 0, 400) &&
        f.integer(trees, "seed", "trees", seed, 0, 1 << 30);
    if (!f.error.empty()) {
        error = f.error;
        return std::nullopt;
    }
    p.treeSeed = uint32_t(seed);
    return p;
}

ArenaPlan ArenaPlan::load() {
    if (auto text = ContentFiles::read("arena.json")) {
        std::string error;
        if (auto plan = parse(*text, error)) return *plan;
        Log::error("content: arena.json is malformed (", error, "); using the usual arena");
    }
    return ArenaPlan{};
}

} // namespace gallop::content

/*
 * Fills an ArenaPlan from JSON for two callers: parse passes text it is given, load passes
 * arena.json, and both hand readArena to RecordFile. readArena starts from a default plan,
 * overwrites the fields that are present and gives nothing once a fault is recorded.
 */
#include "content/records/ArenaPlan.h"

#include "content/records/JsonFields.h"
#include "content/records/RecordFile.h"
#include "content/records/Surroundings.h"

namespace gallop::content {

using nlohmann::json;

namespace {

std::optional<ArenaPlan> readArena(const json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "not a record";
        return std::nullopt;
    }
    ArenaPlan p;
    JsonFields f;
    const json& ring = f.section(doc, "ring");
    const json& start = f.section(doc, "start");
    // The chain stops at the first failed read. Its result is dropped because section() may
    // already have left a fault in f.error, which the check below covers too.
    f.number(ring, "width", "ring", p.ring.x, 30.f, 120.f) &&
        f.number(ring, "depth", "ring", p.ring.y, 20.f, 80.f) &&
        f.number(start, "x", "start", p.start.x, -60.f, 60.f) &&
        f.number(start, "z", "start", p.start.y, -40.f, 40.f) &&
        f.number(start, "heading", "start", p.startHeading, -360.f, 360.f) &&
        readSurroundings(f, doc, "arena", p);
    if (!f.error.empty()) {
        error = f.error;
        return std::nullopt;
    }
    return p;
}

} // namespace

std::optional<ArenaPlan> ArenaPlan::parse(const std::string& text, std::string& error) {
    return RecordFile::parse<ArenaPlan>(text, error, readArena);
}

ArenaPlan ArenaPlan::load() {
    return RecordFile::load<ArenaPlan>(
        "arena.json", readArena, [] { return ArenaPlan{}; }, "using the usual arena");
}

} // namespace gallop::content

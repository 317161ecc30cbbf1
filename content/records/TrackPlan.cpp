/*
 * Models the race loop as four pieces, home straight, east bend, back straight and west bend, and
 * reads its measures from a record. A distance is wrapped into one lap, then matched to its piece
 * to give a point and a heading; beside, and the waypoints in the header, build on that lookup.
 * The reader starts from the default plan and overwrites what the record holds, keeping the first
 * fault and dropping the whole plan if there is one.
 */
#include "content/records/TrackPlan.h"

#include <cmath>

#include "content/records/JsonFields.h"
#include "content/records/RecordFile.h"
#include "content/records/Surroundings.h"
#include "game/ride/Chapters.h"

namespace gallop::content {

using nlohmann::json;

Vec3 TrackPoint::ahead() const {
    // Heading 90 gives (1, 0, 0), which is east along the home straight.
    const float h = heading * kDeg2Rad;
    return {std::sin(h), 0.f, std::cos(h)};
}

Vec3 TrackPoint::outward() const {
    // The race turns right round the infield, so the outer rail is on the rider's left.
    const Vec3 a = ahead();
    // Ahead turned a quarter to the left: on the home straight (1, 0, 0) becomes (0, 0, 1), away
    // from the infield.
    return {-a.z, 0.f, a.x};
}

float TrackPlan::lapLength() const {
    return 2.f * straight + 2.f * kPi * radius;
}

TrackPoint TrackPlan::at(float distance) const {
    // With the defaults, distance 0 gives s = -6 + 30 = 24, and the first branch puts that at x =
    // -30 + 24 = -6, which is startX.
    const float lap = lapLength();
    // Distances from the west end of the home straight.
    float s = std::fmod(distance + (startX + straight * 0.5f), lap);
    // fmod keeps the sign of its first argument, so a point behind the west end comes out negative
    // and needs one more lap.
    if (s < 0.f) s += lap;
    const float half = straight * 0.5f, bend = kPi * radius;
    TrackPoint p;
    if (s < straight) {
        p.position = {-half + s, 0.f, radius};
        p.heading = 90.f;
    } else if (s < straight + bend) {
        // Arc length over radius is the angle turned, in radians. It runs from 0 to pi, so the
        // heading goes from 90 to 270 and meets the back straight without a jump.
        const float phi = (s - straight) / radius;
        p.position = {half + radius * std::sin(phi), 0.f, radius * std::cos(phi)};
        p.heading = 90.f + phi / kDeg2Rad;
    } else if (s < 2.f * straight + bend) {
        p.position = {half - (s - straight - bend), 0.f, -radius};
        p.heading = 270.f;
    } else {
        const float phi = (s - 2.f * straight - bend) / radius;
        p.position = {-half - radius * std::sin(phi), 0.f, -radius * std::cos(phi)};
        // Headings here climb from 270 towards 450 and are not brought back under 360; compare
        // them as angles, not as plain numbers.
        p.heading = 270.f + phi / kDeg2Rad;
    }
    return p;
}

Vec3 TrackPlan::beside(float distance, float side) const {
    const TrackPoint p = at(distance);
    return p.position + p.outward() * side;
}

Vec2 TrackPlan::extent() const {
    // The defaults give a reach of 34 + 6 = 40, so an extent of 140 by 80.
    const float reach = radius + width * 0.5f;
    return {straight + 2.f * reach, 2.f * reach};
}

namespace {

std::optional<TrackPlan> readTrack(const json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "not a record";
        return std::nullopt;
    }
    TrackPlan p;
    JsonFields f;
    const json& track = f.section(doc, "track");
    // The chain stops at the first field that fails. Its own result is dropped, because f.error
    // carries the fault to the steps below.
    f.number(track, "straight", "track", p.straight, 20.f, 200.f) &&
        f.number(track, "radius", "track", p.radius, 15.f, 80.f) &&
        f.number(track, "width", "track", p.width, 6.f, 24.f) &&
        f.number(track, "startX", "track", p.startX, -100.f, 100.f) &&
        readSurroundings(f, doc, "racetrack", p) && f.integer(doc, "clock", "racetrack", p.clock, 30, 900) &&
        f.integer(doc, "races", "racetrack", p.races, 1, game::Chapters::mostLevels(2));
    if (f.error.empty() && std::abs(p.startX) * 2.f > p.straight - 16.f)
        f.fail("track", "startX must stand on the home straight with room for the starting gate");
    if (auto it = doc.find("opponents"); f.error.empty() && it != doc.end()) {
        if (!it->is_array() || it->size() != p.opponents.size())
            f.fail("opponents", "not a list of two");
        else
            for (size_t i = 0; i < p.opponents.size() && f.error.empty(); ++i) {
                const std::string where = "opponents[" + std::to_string(i) + "]";
                f.number((*it)[i], "stamina", where, p.opponents[i].stamina, 0.f, 60.f) &&
                    f.integer((*it)[i], "pace", where, p.opponents[i].pace, 1, 4);
            }
    }
    if (auto it = doc.find("hurdles"); f.error.empty() && it != doc.end()) {
        if (!it->is_array() || it->size() != p.hurdles.size())
            f.fail("hurdles", "not a list of four");
        else
            for (size_t i = 0; i < p.hurdles.size(); ++i) {
                const json& v = (*it)[i];
                // Both ends are shut out because 0 and 1 are the start line itself. The type is
                // tested before the value is taken as a float.
                if (!v.is_number() || v.get<float>() <= 0.f || v.get<float>() >= 1.f) {
                    f.fail("hurdles", "a place along the lap is between 0 and 1");
                    break;
                }
                p.hurdles[i] = v.get<float>();
            }
    }
    if (!f.error.empty()) {
        error = f.error;
        return std::nullopt;
    }
    return p;
}

} // namespace

std::optional<TrackPlan> TrackPlan::parse(const std::string& text, std::string& error) {
    return RecordFile::parse<TrackPlan>(text, error, readTrack);
}

TrackPlan TrackPlan::load() {
    return RecordFile::load<TrackPlan>(
        "racetrack.json", readTrack, [] { return TrackPlan{}; }, "using the usual track");
}

} // namespace gallop::content

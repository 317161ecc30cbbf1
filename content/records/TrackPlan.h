// The lap race's track as an authored record (racetrack.json): a stadium loop of two straights
// joined by half circles, how wide the going is, where the start line stands on the home straight,
// the grandstand, flags and trees beyond the rails, the race clock, how many races it holds, the
// opponents' stamina and the four extra obstacles. Every field has a default, so a missing or
// broken file still gives the usual track. The geometry below walks the centre line by distance from the
// start line.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace gallop::content {

struct TrackPoint {
    Vec3 position{0.f};  // on the centre line, on the ground
    float heading = 0.f; // degrees, 0 along +Z, the way the race is ridden
    Vec3 ahead() const;
    // Towards the outer rail.
    Vec3 outward() const;
};

struct OpponentPlan {
    float stamina = 5.f; // seconds at the gallop before it fades
    int pace = 3;        // the speed step it leaves the stall in
};

struct TrackPlan {
    static constexpr int kWaypoints = 12;
    static constexpr int kHurdles = 4;

    // The straights run along x, the home straight on the north (+Z) side, ridden east.
    float straight = 60.f;
    float radius = 34.f; // of the bends' centre line
    float width = 12.f;  // rail to rail
    float startX = -6.f; // the start line on the home straight
    float standLength = 48.f;
    int standRows = 6;
    int flags = 14;
    int trees = 60;
    uint32_t treeSeed = 9;
    int clock = 180; // the race clock's start, seconds
    // How many races are run on it; the race rules judge up to four laps, which is race 21.
    int races = 10;
    std::array<OpponentPlan, 2> opponents{{{4.f, 3}, {6.f, 3}}};
    // Where along the lap (0 the start line, 1 back at it) each extra obstacle stands, in the
    // order the ride manager knows them; they stand on the outer half, off the racing line.
    std::array<float, kHurdles> hurdles{{0.78f, 0.2f, 0.45f, 0.62f}};

    float lapLength() const;
    // The centre line at DISTANCE metres past the start line (any value; it wraps).
    TrackPoint at(float distance) const;
    // Offset SIDE metres towards the outer rail (negative: towards the infield).
    Vec3 beside(float distance, float side) const;
    TrackPoint waypoint(int i) const { return at(lapLength() * float(i) / float(kWaypoints)); }
    // The ring of the show-jumping arena that would just hold the loop and its rails.
    Vec2 extent() const;

    static std::optional<TrackPlan> parse(const std::string& text, std::string& error);
    // racetrack.json from the content folder, or the defaults with an error in the log.
    static TrackPlan load();
};

} // namespace gallop::content

// The chapter 1 levels as authored records: each level's time allowed, faults allowed, dressing and
// its fences in riding order, read from levels.json, with a plain built-in set when that file is
// missing or malformed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gallop::content {

enum class FenceType { Vertical, Oxer, TripleBar, Wall, Water, Gate };

struct FenceRecord {
    std::string name; // the hurdle object's name, unique in the scene
    FenceType type = FenceType::Vertical;
    Vec2 position{0.f}; // x, z on the arena floor
    float heading = 0;  // degrees; the way the horse jumps it (0 along +Z, 90 along +X)
    float height = 1.f; // of the top pole, metres
    float spread = 0;   // front to back element: oxers and triple bars; 0 for the others

    // How deep the fence is along the jump: the spread, or the tray of a water jump.
    float depth() const;
};

struct LevelRecord {
    int number = 1;
    std::string theme;
    int time = 120;
    int allowedPenalties = 1;
    float length = 0; // metres of the track a rider follows, as the course designer measured it
    Vec3 flowers{0.95f, 0.8f, 0.2f};
    Vec3 banner{0.2f, 0.45f, 0.85f};
    std::vector<FenceRecord> hurdles;
};

class CourseBook {
public:
    std::vector<LevelRecord> levels;

    // Parses levels.json text; nothing (and `error` says why) when any record is unusable, so a
    // half-broken file never yields a half-built course.
    static std::optional<CourseBook> parse(const std::string& text, std::string& error);
    // levels.json from the content folder, or builtIn() with an error in the log.
    static CourseBook load();
    // Twenty levels of plain verticals on one figure-of-eight course, for when the file fails.
    static CourseBook builtIn();

    static const char* typeName(FenceType type);
    static std::optional<FenceType> typeNamed(const std::string& name);
};

} // namespace gallop::content

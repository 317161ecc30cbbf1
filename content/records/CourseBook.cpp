/*
 * Builds the list of show-jumping levels, either from JSON or from a fixed fallback course.
 * readCourses hands each entry to Reader, which fills one LevelRecord with its fences and stops at
 * the first fault, so one bad field rejects the whole book. A level's number is its place in the
 * list, and a fence name may appear only once in the book, not just once in a level. When the file
 * cannot be used, load turns to builtIn, which computes its levels and reads nothing.
 */
#include "content/records/CourseBook.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "content/records/JsonFields.h"
#include "content/records/RecordFile.h"

namespace gallop::content {

using nlohmann::json;

namespace {

struct TypeName {
    FenceType type;
    const char* name;
};
// Searched both ways, by typeName and by typeNamed. A new FenceType needs a row here: without one,
// typeName answers "vertical" for it and no record can ask for it.
constexpr TypeName kTypes[] = {{FenceType::Vertical, "vertical"}, {FenceType::Oxer, "oxer"},
                               {FenceType::TripleBar, "triple"},  {FenceType::Wall, "wall"},
                               {FenceType::Water, "water"},       {FenceType::Gate, "gate"}};

// The level and fence readers; the first fault ends the parse.
class Reader : public JsonFields {
public:
    bool fence(const json& j, const std::string& where, FenceRecord& f) {
        if (!j.is_object()) return fail(where, "not a record");
        // The name is read before the other fields so that their messages can quote it; a fault in
        // the name itself is reported by level and hurdle number alone.
        if (!text(j, "name", where, f.name, true)) return false;
        const std::string at = where + " '" + f.name + "'";
        auto type = j.find("type");
        if (type != j.end()) {
            auto t = type->is_string() ? CourseBook::typeNamed(type->get<std::string>()) : std::nullopt;
            if (!t) return fail(at, "unknown type " + shown(*type));
            f.type = *t;
        }
        // The default spread depends on the type, so this has to come after the type is settled
        // and before the read of "spread", which leaves the value alone when the field is missing.
        // An oxer without the field gets 1.2, and one that gives 1.5 gets 1.5.
        f.spread = f.type == FenceType::Oxer ? 1.2f : f.type == FenceType::TripleBar ? 1.6f : 0.f;
        return number(j, "x", at, f.position.x, -30.f, 30.f, true) &&
               number(j, "z", at, f.position.y, -20.f, 20.f, true) &&
               number(j, "heading", at, f.heading, -360.f, 360.f, false) &&
               number(j, "height", at, f.height, 0.3f, 2.f, false) &&
               number(j, "spread", at, f.spread, 0.f, 2.5f, false);
    }

    bool level(const json& j, int index, LevelRecord& l) {
        const std::string where = "level " + std::to_string(index + 1);
        if (!j.is_object()) return fail(where, "not a record");
        l.number = index + 1;
        // Starts at the expected number, so a missing "level" passes and a present one must match
        // its place: the third entry may say 3 or nothing, but 4 is a fault.
        int numbered = l.number;
        if (!integer(j, "level", where, numbered, 1, 10000, false)) return false;
        if (numbered != l.number) return fail(where, "is numbered " + std::to_string(numbered));
        if (!text(j, "theme", where, l.theme) || !integer(j, "time", where, l.time, 1, 3600, true) ||
            !integer(j, "allowedPenalties", where, l.allowedPenalties, 0, 100, false) ||
            !number(j, "length", where, l.length, 0.f, 10000.f, false) ||
            !colour(j, "flowers", where, l.flowers) || !colour(j, "banner", where, l.banner))
            return false;
        auto hurdles = j.find("hurdles");
        if (hurdles == j.end() || !hurdles->is_array() || hurdles->empty()) return fail(where, "no hurdles");
        for (size_t i = 0; i < hurdles->size(); ++i) {
            FenceRecord f;
            if (!fence((*hurdles)[i], where + " hurdle " + std::to_string(i + 1), f)) return false;
            l.hurdles.push_back(std::move(f));
        }
        return true;
    }
};

} // namespace

// Water and walls have a fixed depth whatever spread the record gives. The other types use spread,
// so a vertical is 0 deep unless its record says otherwise.
float FenceRecord::depth() const {
    return type == FenceType::Water ? 3.f : type == FenceType::Wall ? 0.5f : spread;
}

const char* CourseBook::typeName(FenceType type) {
    for (const TypeName& t : kTypes)
        if (t.type == type) return t.name;
    return "vertical";
}

std::optional<FenceType> CourseBook::typeNamed(const std::string& name) {
    for (const TypeName& t : kTypes)
        if (name == t.name) return t.type;
    return std::nullopt;
}

namespace {

std::optional<CourseBook> readCourses(const json& doc, std::string& error) {
    // The end iterator stands in when doc is not an object; the test below asks is_object first,
    // so levels is not dereferenced in that case.
    auto levels = doc.is_object() ? doc.find("levels") : doc.end();
    if (!doc.is_object() || levels == doc.end() || !levels->is_array() || levels->empty()) {
        error = "no 'levels' list";
        return std::nullopt;
    }
    Reader r;
    CourseBook book;
    std::set<std::string> names;
    for (size_t i = 0; i < levels->size(); ++i) {
        LevelRecord l;
        if (!r.level((*levels)[i], int(i), l)) {
            error = r.error;
            return std::nullopt;
        }
        // The set lives across the loop over levels, so a name from level 1 clashes with the same
        // name in level 7 as well as within its own level.
        for (const FenceRecord& f : l.hurdles)
            if (!names.insert(f.name).second) {
                error = "level " + std::to_string(i + 1) + ": hurdle name '" + f.name + "' is used twice";
                return std::nullopt;
            }
        book.levels.push_back(std::move(l));
    }
    return book;
}

} // namespace

std::optional<CourseBook> CourseBook::parse(const std::string& text, std::string& error) {
    return RecordFile::parse<CourseBook>(text, error, readCourses);
}

CourseBook CourseBook::load() {
    return RecordFile::load<CourseBook>("levels.json", readCourses, builtIn, "riding the built-in courses");
}

namespace {

// One figure-of-eight course that turns both ways, checked by riding it at a canter; each built-in
// level rides its first fences. `track` is the metres ridden from the start to the far side of the
// fence.
struct Slot {
    float x, z, heading, track;
};
constexpr Slot kFallbackCourse[] = {
    {-9.f, -2.f, 90.f, 17.4f},    {-9.f, -14.f, 270.f, 39.8f},   {-22.f, -11.f, 315.f, 54.0f},
    {-20.f, 2.f, 45.f, 71.6f},    {-14.06f, 7.94f, 45.f, 80.1f}, {6.f, 12.f, 90.f, 101.3f},
    {2.f, 0.f, 270.f, 127.4f},    {3.f, -14.f, 135.f, 150.7f},   {18.f, -11.f, 45.f, 168.3f},
    {23.9f, -5.1f, 45.f, 176.7f}, {18.f, 8.f, 270.f, 196.4f},    {11.f, -5.f, 180.f, 217.4f},
};
constexpr int kFallbackLevels = 20;
constexpr float kPaceMetresPerSecond = 350.f / 60.f;

} // namespace

CourseBook CourseBook::builtIn() {
    CourseBook book;
    for (int n = 1; n <= kFallbackLevels; ++n) {
        // The same curve as the authored levels: more, higher fences and less spare time.
        const float t = float(n - 1) / float(kFallbackLevels - 1);
        // With t going from 0 to 1, this goes from 6.25 to 12.25, cut to 6 and 12 fences. The
        // extra 0.25 keeps a rounding error from losing a fence, and count must stay within the 12
        // slots of kFallbackCourse.
        const int count = int(6.f + 6.f * t + 0.25f);
        LevelRecord l;
        l.number = n;
        l.theme = "Plain";
        l.allowedPenalties = n <= 4 ? 3 : n <= 8 ? 2 : n <= 14 ? 1 : 0;
        l.length = kFallbackCourse[count - 1].track;
        const float margin = 1.f + (0.1f - 1.f) * t;
        // The margin falls from 1 to 0.1 over the levels. Level 1 has 101.3 m, about 17.4 s at
        // this pace, doubled and rounded up to 35 s; level 20 has 217.4 m, about 37.3 s, plus a
        // tenth, giving 41 s.
        l.time = int(std::ceil(l.length / kPaceMetresPerSecond * (1.f + margin)));
        // Rounds to the nearest 5 cm between 0.8 and 1.4: at level 10, t is 9/19, the raw height
        // about 1.084 and the result 1.1.
        const float height = std::round((0.8f + 0.6f * t) / 0.05f) * 0.05f;
        for (int i = 0; i < count; ++i) {
            FenceRecord f;
            // Levels reuse the same slots, so the level number is what keeps names apart: the
            // first fence is L1F1 in level 1 and L2F1 in level 2.
            f.name = "L" + std::to_string(n) + "F" + std::to_string(i + 1);
            f.position = {kFallbackCourse[i].x, kFallbackCourse[i].z};
            f.heading = kFallbackCourse[i].heading;
            f.height = height;
            l.hurdles.push_back(std::move(f));
        }
        book.levels.push_back(std::move(l));
    }
    return book;
}

} // namespace gallop::content

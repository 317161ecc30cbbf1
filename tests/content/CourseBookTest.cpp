// The authored records: the chapter 1 levels follow their difficulty curve, the stable and arena
// records read as meant, and broken records fall back to the built-in ones without a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/records/ArenaPlan.h"
#include "content/records/CourseBook.h"
#include "content/records/StableBook.h"
#include "engine/core/Log.h"
#include "tests/content/ContentFolder.h"

namespace gallop::content {
namespace {

// The shipped records are read straight from the source tree, so these tests check the files as
// they are kept there and not a copy beside the test binary.
const std::string kData = std::string(GALLOP_SOURCE_DIR) + "/content/data";
// 350 metres a minute, so a 350 m course takes 60 s at this pace.
constexpr float kPace = 350.f / 60.f; // metres a second

// A file that cannot be opened raises nothing here: the result is empty text, so callers have to
// check what the parser makes of it.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A function that returns a value cannot use ASSERT, so a parse failure is recorded and an empty
// book handed back. Callers must check the number of levels before indexing.
CourseBook authored() {
    std::string error;
    auto book = CourseBook::parse(readFile(kData + "/levels.json"), error);
    EXPECT_TRUE(book) << "levels.json: " << error;
    return book ? *book : CourseBook{};
}

// Gives 0 for a level without fences.
float tallest(const LevelRecord& l) {
    float h = 0.f;
    for (const FenceRecord& f : l.hurdles) h = std::max(h, f.height);
    return h;
}

// Time allowed over the time the course takes at show-jumping pace.
float slack(const LevelRecord& l) {
    // A 350 m course with 75 s allowed gives 75 / 60 = 1.25, that is, a quarter more time than the
    // pace needs.
    return float(l.time) / (l.length / kPace);
}

// What every set of levels must satisfy, authored or built in: more and higher fences, fewer
// faults allowed and less spare time as the levels go on, and courses that turn both ways.
void expectDifficultyCurve(const CourseBook& book, const ArenaPlan& arena) {
    // Guards front() and back() below. A failed ASSERT leaves only this function, not the test
    // that called it.
    ASSERT_GE(book.levels.size(), 20u);
    const LevelRecord& first = book.levels.front();
    const LevelRecord& last = book.levels.back();
    EXPECT_EQ(first.hurdles.size(), 6u);
    EXPECT_GE(last.hurdles.size(), 12u);
    EXPECT_LE(last.hurdles.size(), 15u);
    EXPECT_NEAR(tallest(first), 0.8f, 0.05f);
    EXPECT_NEAR(tallest(last), 1.4f, 0.05f);
    EXPECT_EQ(first.allowedPenalties, 3);
    EXPECT_LE(last.allowedPenalties, 1);
    EXPECT_GE(slack(first), 1.5f) << "a first level leaves plenty of time";
    EXPECT_LE(slack(last), 1.25f) << "a last level leaves little";
    for (size_t i = 0; i < book.levels.size(); ++i) {
        const LevelRecord& l = book.levels[i];
        SCOPED_TRACE("level " + std::to_string(l.number));
        EXPECT_EQ(l.number, int(i) + 1);
        // No course is shorter than straight lines from the start through its fences.
        Vec2 at = arena.start;
        // Summed from the start to the first fence and then from fence to fence. From (-26, 0) to
        // a fence at (-20, 8) adds 10 m.
        float straight = 0.f;
        for (const FenceRecord& f : l.hurdles) {
            straight += glm::length(f.position - at);
            at = f.position;
            // Positions are measured from the middle of the ring, and fences keep 4 m inside its
            // edge: with a 60 by 40 ring, x stays within 26 and y, the ground's z, within 16.
            EXPECT_LE(std::abs(f.position.x), arena.ring.x * 0.5f - 4.f) << f.name << " stands in the rail";
            EXPECT_LE(std::abs(f.position.y), arena.ring.y * 0.5f - 4.f) << f.name << " stands in the rail";
            if (f.type == FenceType::Oxer) {
                EXPECT_GE(f.spread, 1.f) << f.name;
                EXPECT_LE(f.spread, 1.6f) << f.name;
            }
        }
        EXPECT_GE(l.length, straight);
        EXPECT_GE(slack(l), 1.05f) << "a round at a steady canter must fit the time";
        bool left = false, right = false;
        for (size_t h = 1; h < l.hurdles.size(); ++h) {
            // The signed turn between neighbouring fences: heading 0 to 90 is +90 and counts as
            // right, 90 to 30 is -60 and counts as left. Bends under 45 degrees count as neither,
            // and the ride from the start to the first fence is left out.
            const float turn = deltaAngle(l.hurdles[h - 1].heading, l.hurdles[h].heading);
            left |= turn <= -45.f;
            right |= turn >= 45.f;
        }
        EXPECT_TRUE(left && right) << "the course turns both ways";
        // The first level has nothing to be compared with, and i - 1 would wrap round at zero.
        if (i == 0) continue;
        const LevelRecord& before = book.levels[i - 1];
        EXPECT_GE(l.hurdles.size(), before.hurdles.size());
        EXPECT_GE(tallest(l), tallest(before) - 1e-4f);
        EXPECT_LE(l.allowedPenalties, before.allowedPenalties);
        // Whole seconds round the time up: a level may keep up to a second of its predecessor's slack.
        EXPECT_LE(slack(l), slack(before) + kPace / l.length * 1.01f);
    }
}

TEST(CourseBookTest, AuthoredLevelsFollowTheDifficultyCurve) {
    expectDifficultyCurve(authored(), ArenaPlan::load());
}

TEST(CourseBookTest, BuiltInLevelsFollowTheSameCurve) {
    // Measured against a default ArenaPlan, so the result depends on no record file.
    expectDifficultyCurve(CourseBook::builtIn(), ArenaPlan{});
}

TEST(CourseBookTest, AuthoredLevelsBringInHarderFencesLater) {
    const CourseBook book = authored();
    ASSERT_GE(book.levels.size(), 20u);
    // Counts the fences that are not verticals over a half-open range of indices: hard(15, 20)
    // covers levels 16 to 20.
    auto hard = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from; i < to; ++i)
            for (const FenceRecord& f : book.levels[i].hurdles) n += f.type != FenceType::Vertical;
        return n;
    };
    EXPECT_EQ(hard(0, 2), 0) << "the first two levels are plain verticals";
    // Strictly more than double: 3 such fences in the first five levels call for at least 7 in
    // levels 16 to 20.
    EXPECT_GT(hard(15, 20), 2 * hard(0, 5));
    for (FenceType t : {FenceType::Oxer, FenceType::TripleBar, FenceType::Wall, FenceType::Water}) {
        const bool used = std::any_of(book.levels.begin(), book.levels.end(), [&](const LevelRecord& l) {
            return std::any_of(l.hurdles.begin(), l.hurdles.end(),
                               [&](const FenceRecord& f) { return f.type == t; });
        });
        EXPECT_TRUE(used) << "no level uses a " << CourseBook::typeName(t);
    }
}

struct Broken {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    const char* text;
    const char* says; // a part of the error message
};

class MalformedLevelsTest : public ::testing::TestWithParam<Broken> {};

// The message is matched by a fragment, so its wording may change around that part.
TEST_P(MalformedLevelsTest, IsRejectedWithAReason) {
    std::string error;
    EXPECT_FALSE(CourseBook::parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << "error was: " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLevelsTest,
    ::testing::Values(
        Broken{"NotJson", "{\"levels\": [", "not valid JSON"},
        Broken{"NoLevels", "{\"levels\": []}", "no 'levels'"}, Broken{"NotAnObject", "[1, 2]", "no 'levels'"},
        Broken{"NoHurdles", R"({"levels": [{"time": 40, "hurdles": []}]})", "no hurdles"},
        Broken{"NoTime", R"({"levels": [{"hurdles": [{"name": "A", "x": 0, "z": 0}]}]})", "no 'time'"},
        Broken{"HurdleWithoutPlace", R"({"levels": [{"time": 40, "hurdles": [{"name": "A", "x": 1}]}]})",
               "no 'z'"},
        Broken{"UnknownType",
               R"({"levels": [{"time": 40, "hurdles": [{"name": "A", "x": 1, "z": 1, "type": "hedge"}]}]})",
               "unknown type"},
        Broken{"HeightAsText",
               R"({"levels": [{"time": 40, "hurdles": [{"name": "A", "x": 1, "z": 1, "height": "high"}]}]})",
               "not a number"},
        Broken{"OffTheArena", R"({"levels": [{"time": 40, "hurdles": [{"name": "A", "x": 99, "z": 1}]}]})",
               "out of range"},
        Broken{"NameTwice", R"({"levels": [{"time": 40, "hurdles": [{"name": "A", "x": 1, "z": 1}]},
                                          {"time": 40, "hurdles": [{"name": "A", "x": 2, "z": 2}]}]})",
               "used twice"},
        Broken{"Misnumbered",
               R"({"levels": [{"level": 2, "time": 40, "hurdles": [{"name": "A", "x": 1, "z": 1}]}]})",
               "is numbered 2"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ContentFolderTest, BrokenOrMissingRecordsFallBackToTheBuiltInOnes) {
    // Each record is broken in its own way: a fence without a place, a stable of one horse, and a
    // width given as text.
    write("levels.json", R"({"levels": [{"time": 40, "hurdles": [{"name": "A"}]}]})");
    write("horses.json", R"({"horses": [{"name": "Solo", "coat": "bay"}]})");
    write("arena.json", R"({"ring": {"width": "wide"}})");
    // The count runs on through the whole process, so only the difference over the three loads
    // means anything.
    const int errors = Log::errorCount();
    const CourseBook book = CourseBook::load();
    const StableBook stable = StableBook::load();
    const ArenaPlan arena = ArenaPlan::load();
    EXPECT_EQ(Log::errorCount(), errors + 3) << "each broken record is logged once";
    EXPECT_EQ(book.levels.size(), CourseBook::builtIn().levels.size());
    // The one horse in the file is not merged in; the whole built-in stable takes its place.
    EXPECT_EQ(stable.horses.size(), 6u);
    EXPECT_EQ(arena.ring, ArenaPlan{}.ring);

    // A missing file must end in the same fallback as a broken one.
    std::filesystem::remove(dir_ / "levels.json");
    EXPECT_EQ(CourseBook::load().levels.size(), CourseBook::builtIn().levels.size());
}

TEST(StableBookTest, ShippedStableKeepsTheBuiltInNames) {
    // A rank is saved under the horse's name; falling back must never rename a horse.
    std::string error;
    auto shipped = StableBook::parse(readFile(kData + "/horses.json"), error);
    ASSERT_TRUE(shipped) << error;
    const StableBook builtIn = StableBook::builtIn();
    // The loop indexes both lists together, so the sizes must agree first. Order matters too, as
    // horses are compared place by place.
    ASSERT_EQ(shipped->horses.size(), builtIn.horses.size());
    for (size_t i = 0; i < builtIn.horses.size(); ++i) {
        EXPECT_EQ(shipped->horses[i].name, builtIn.horses[i].name) << "horse " << i;
        EXPECT_EQ(shipped->horses[i].coat, builtIn.horses[i].coat) << "horse " << i;
    }
}

TEST(StableBookTest, RejectsAStableWithATakenName) {
    std::string text = readFile(kData + "/horses.json");
    const auto first = text.find("\"Ember\"");
    // Without this, a renamed horse in the file would make replace() throw instead of failing with
    // a clear result.
    ASSERT_NE(first, std::string::npos);
    // The 7 is the length of the name with its two quotes. The swap leaves two horses called Duke,
    // and the rest of the record stays valid.
    text.replace(first, 7, "\"Duke\"");
    std::string error;
    EXPECT_FALSE(StableBook::parse(text, error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
}

TEST(ArenaPlanTest, ShippedArenaReadsAsWritten) {
    std::string error;
    auto plan = ArenaPlan::parse(readFile(kData + "/arena.json"), error);
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->ring, Vec2(60.f, 40.f));
    // With a ring 60 long in x, the start lies 4 m inside its end, and heading 90 faces along +x
    // into the ring.
    EXPECT_EQ(plan->start, Vec2(-26.f, 0.f));
    EXPECT_FLOAT_EQ(plan->startHeading, 90.f);
}

} // namespace
} // namespace gallop::content

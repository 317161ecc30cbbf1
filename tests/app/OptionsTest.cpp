// The command line: every value is taken as written or refused with the range it must be in,
// never wrapped, read as octal or let through past the levels the content holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/RideLevels.h"
#include "game/ride/Chapters.h"
#include "tests/content/ContentFolder.h"

namespace gallop::app {
namespace {

// Twenty courses, ten races and the one free-roam ride, as the shipped content holds them.
int shippedLevels(int chapter) {
    // A chapter outside 1 to 3 has 0 levels, the same answer the real levelsIn gives for 0 and 4
    // further down.
    return chapter == 1 ? 20 : chapter == 2 ? 10 : chapter == 3 ? 1 : 0;
}

// The limits are handed to the parser rather than built into it. The scene names are listed in
// refusals in this order, and six horses mean that --horse takes 0 to 5. The last entry is a
// function, so a test can swap in another source of level counts.
OptionLimits limits() {
    return {{"Home", "PlayScene", "RaceScene", "FreeRoam", "Demo", "Stable"}, 6, shippedLevels};
}

// Everything one parse leaves behind, so that a check can look at the exit code, the message and
// the values together.
struct Outcome {
    std::optional<int> exit; // nullopt: the game would run
    std::string said;        // what the parser wrote to stderr
    Options options;
};

// The arguments are taken by value because the program name is put in front and argv needs
// writable characters. That insertion must come before the pointers are collected: argv points
// into the strings of args, and growing the vector afterwards could move them.
Outcome parse(std::vector<std::string> args, const OptionLimits& with = limits()) {
    args.insert(args.begin(), "gallop");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Outcome out;
    std::ostringstream err;
    // The parser's messages are caught by swapping the stream buffer of std::cerr. The old buffer
    // has to go back before err is destroyed, or std::cerr would be left writing to a buffer that
    // no longer exists.
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    out.exit = parseOptions(int(argv.size()), argv.data(), out.options, with);
    std::cerr.rdbuf(old);
    out.said = err.str();
    return out;
}

// Each argument is put in quotes so that an empty one, or one with a leading space such as ' 1.5',
// can be seen in a failure message.
std::string shown(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += " '" + a + "'";
    return s;
}

TEST(Options, RefusesWhatItCannotTakeAsWrittenAndNamesTheRange) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Many rows sit right at an edge. 18446744073709551616 is 2^64, one more than the seed can
    // hold, and would wrap to 0; 9223372036854775808 is 2^63, one past the largest frame count.
    // Level 2147483647 still fits an int while 99999999999 does not, yet both must name the
    // chapter's range. A nan compares false with both ends, so asking only whether a value is
    // below 0 or above 86400 would let it through.
    const Case cases[] = {
        // Ride levels past the chapter's own count, however many digits they have.
        {{"--level", "2.2147483647"}, "chapter 2 has levels 1 to 10"},
        {{"--level", "1.99999999999"}, "chapter 1 has levels 1 to 20"},
        {{"--level", "2.11"}, "chapter 2 has levels 1 to 10"},
        {{"--level", "1.21"}, "chapter 1 has levels 1 to 20"},
        {{"--level", "1.0"}, "chapter 1 has levels 1 to 20"},
        {{"--level", "3.2"}, "chapter 3 has level 1 only"},
        // Not chapter.level at all.
        {{"--level", "4.1"}, "chapter 1 to 3"},
        {{"--level", "0.1"}, "chapter 1 to 3"},
        {{"--level", "99999999999.1"}, "chapter 1 to 3"},
        {{"--level", "1"}, "chapter 1 to 3"},
        {{"--level", "1."}, "chapter 1 to 3"},
        {{"--level", ".1"}, "chapter 1 to 3"},
        {{"--level", "1.5x"}, "chapter 1 to 3"},
        {{"--level", "1.+5"}, "chapter 1 to 3"},
        {{"--level", "1.-5"}, "chapter 1 to 3"},
        {{"--level", "+1.5"}, "chapter 1 to 3"},
        {{"--level", " 1.5"}, "chapter 1 to 3"},
        {{"--level", "1.5.1"}, "chapter 1 to 3"},
        // Signed, out of range, not decimal.
        {{"--seed", "-1"}, "from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "from 0 to 18446744073709551615"},
        {{"--seed", "0x10"}, "from 0 to 18446744073709551615"},
        {{"--seed", "1e3"}, "from 0 to 18446744073709551615"},
        {{"--seed", ""}, "from 0 to 18446744073709551615"},
        {{"--frames", "-5"}, "from 1 to 9223372036854775807"},
        {{"--frames", "0"}, "from 1 to 9223372036854775807"},
        {{"--frames", "9223372036854775808"}, "from 1 to 9223372036854775807"},
        {{"--frames", "ten"}, "from 1 to 9223372036854775807"},
        {{"--horse", "6"}, "from 0 to 5"},
        {{"--horse", "-1"}, "from 0 to 5"},
        {{"--horse", "010"}, "from 0 to 5"},
        {{"--quality", "3"}, "from 0 to 2"},
        {{"--quality", "0x1"}, "from 0 to 2"},
        {{"--quality", "1.5"}, "from 0 to 2"},
        {{"--screenshot", "a.png", "--at", "-1"}, "from 0 to 86400"},
        {{"--screenshot", "a.png", "--at", "nan"}, "from 0 to 86400"},
        {{"--screenshot", "a.png", "--at", "inf"}, "from 0 to 86400"},
        {{"--screenshot", "a.png", "--at", "1e9"}, "from 0 to 86400"},
        {{"--screenshot", "a.png", "--at", "90000"}, "from 0 to 86400"},
        {{"--at", "2"}, "--screenshot"},
        {{"--screenshot", ""}, "needs a file name"},
        {{"--data-dir", ""}, "needs a folder"},
        {{"--scene", "Nowhere"}, "the scenes are Home, PlayScene, RaceScene, FreeRoam, Demo, Stable"},
        {{"--speed", "fast"}, "max"},
        {{"--steer", "joystick"}, "buttons"},
        {{"--frames", "5", "--frames", "6"}, "--frames"},
        {{"--level"}, "--level"},
        {{"stray"}, "stray"},
        {{"--no-such-option"}, "--no-such-option"},
    };
    for (const Case& c : cases) {
        const Outcome o = parse(c.args);
        // A refusal needs an exit code that is present and not zero; an exit with 0 would look
        // like success to whatever started the game. The first half also guards the dereference.
        EXPECT_TRUE(o.exit && *o.exit != 0) << shown(c.args) << " was taken";
        // Only a fragment of the message is compared, so its wording may change as long as the
        // range or the name stays in it.
        EXPECT_NE(o.said.find(c.says), std::string::npos)
            << shown(c.args) << " said \"" << o.said << "\", not \"" << c.says << "\"";
    }
}

TEST(Options, TakesGoodValuesAsWritten) {
    // holds looks at just the fields its row is about, and what names the row when it fails.
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const Options&)> holds;
        const char* what;
    };
    using O = const Options&;
    // In the first row frames is -1, which marks that no count was given; it cannot be typed,
    // since --frames starts at 1. Level and seed are empty optionals there, and an empty optional
    // never equals a number, so a seed that was dropped fails its row even when 0 is expected. A
    // seed of 010 must be 10, where reading it as octal would give 8. The 2.5 can be compared
    // exactly because a float holds it without rounding.
    const Case cases[] = {
        {{}, [](O o) { return !o.level && !o.seed && o.frames == -1 && o.scene == "Home"; }, "the defaults"},
        {{"--level", "1.1"},
         [](O o) { return o.level && o.level->chapter == 1 && o.level->level == 1; },
         "1.1"},
        {{"--level", "1.20"}, [](O o) { return o.level && o.level->level == 20; }, "the last course"},
        {{"--level", "2.10"},
         [](O o) { return o.level && o.level->chapter == 2 && o.level->level == 10; },
         "the last race"},
        {{"--level", "3.1"}, [](O o) { return o.level && o.level->chapter == 3; }, "free roam"},
        {{"--level", "1.05"},
         [](O o) { return o.level && o.level->level == 5; },
         "a leading zero is decimal"},
        {{"--seed", "010"}, [](O o) { return o.seed == 10u; }, "a seed of 010 is ten"},
        {{"--seed", "0"}, [](O o) { return o.seed == 0u; }, "seed 0"},
        {{"--seed", "18446744073709551615"},
         [](O o) { return o.seed == 18446744073709551615u; },
         "the top seed"},
        {{"--frames", "010"}, [](O o) { return o.frames == 10; }, "ten frames"},
        {{"--frames", "1"}, [](O o) { return o.frames == 1; }, "one frame"},
        {{"--horse", "5"}, [](O o) { return o.horse == 5; }, "the sixth horse"},
        {{"--horse", "0"}, [](O o) { return o.horse == 0; }, "the first horse"},
        {{"--quality", "2"}, [](O o) { return o.quality == 2; }, "quality 2"},
        {{"--screenshot", "a.png", "--at", "2.5"},
         [](O o) { return o.screenshot == "a.png" && o.screenshotAt == 2.5f; },
         "a shot at 2.5 s"},
        {{"--screenshot", "a.png", "--at", "0"}, [](O o) { return o.screenshotAt == 0.f; }, "a shot at once"},
        {{"--scene", "RaceScene"}, [](O o) { return o.scene == "RaceScene"; }, "a scene"},
        {{"--data-dir", "/tmp/x"}, [](O o) { return o.dataDir == "/tmp/x"; }, "a data folder"},
        {{"--headless", "--speed", "max", "--bot", "--steer", "tilt"},
         [](O o) { return o.headless && o.speed == "max" && o.bot && o.steer == "tilt"; },
         "the bot's flags"},
    };
    for (const Case& c : cases) {
        // Every row starts from fresh Options, so a value set by one row cannot make a later one
        // pass.
        const Outcome o = parse(c.args);
        EXPECT_FALSE(o.exit) << c.what << ": refused with \"" << o.said << "\"";
        EXPECT_TRUE(c.holds(o.options)) << c.what;
    }
}

// The counts the records publish outlive the test; the next one starts without them.
class RideLevelsTest : public content::ContentFolderTest {
protected:
    // The published counts are dropped first, then the base fixture does its own clean-up.
    void TearDown() override {
        game::Chapters::forgetLevels();
        ContentFolderTest::TearDown();
    }
};

TEST_F(RideLevelsTest, ChapterOneHasTheCoursesTheContentHolds) {
    // A levels file of five courses: the sixth is refused; without a file the twenty built-in
    // courses are what the show jumping rides.
    std::ifstream shipped(std::string(GALLOP_SOURCE_DIR) + "/content/data/levels.json");
    // Starting from the real levels file keeps the remaining courses complete, so only their
    // number differs from what the game loads.
    nlohmann::json doc = nlohmann::json::parse(shipped);
    // Entries 0 to 4 stay. The file must hold at least five courses, as begin() + 5 would
    // otherwise lie past the end.
    doc["levels"].erase(doc["levels"].begin() + 5, doc["levels"].end());
    write("levels.json", doc.dump());
    EXPECT_EQ(levelsIn(1), 5);
    OptionLimits real = limits();
    // Only the source of the counts is replaced; scenes and horses stay as in the other tests. The
    // parser then takes its range from the content folder, which is why 1.5 passes and 1.6 is
    // refused with "1 to 5".
    real.levelsIn = levelsIn;
    EXPECT_FALSE(parse({"--level", "1.5"}, real).exit);
    EXPECT_NE(parse({"--level", "1.6"}, real).said.find("chapter 1 has levels 1 to 5"), std::string::npos);
    // With the file gone the count must go from 5 back to 20 within the same test, so an earlier
    // answer may not be kept when the content changes.
    std::filesystem::remove(dir_ / "levels.json");
    EXPECT_EQ(levelsIn(1), 20);
    EXPECT_EQ(levelsIn(0), 0);
    EXPECT_EQ(levelsIn(4), 0);
}

TEST_F(RideLevelsTest, ChapterTwoHasTheRacesOfItsTrack) {
    // Four races, unlike the ten in shippedLevels, show that the number comes from this file and
    // not from a constant.
    write("racetrack.json", R"({"races": 4})");
    EXPECT_EQ(levelsIn(2), 4);
    OptionLimits real = limits();
    real.levelsIn = levelsIn;
    EXPECT_FALSE(parse({"--level", "2.4"}, real).exit);
    // Race 5 would be allowed by the shipped count of ten, so the refusal proves that the parser
    // asked for the count of this track.
    EXPECT_NE(parse({"--level", "2.5"}, real).said.find("chapter 2 has levels 1 to 4"), std::string::npos);
    EXPECT_EQ(levelsIn(3), 1) << "free roam rides one level, each ride longer than the last";
}

} // namespace
} // namespace gallop::app

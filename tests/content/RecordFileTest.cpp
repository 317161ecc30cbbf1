// The authored records' one road from file to record: text too large or too deep is refused before
// it is parsed, nothing about a refusal quotes the input at length, and every record falls back
// to its built-in stand-in with one line in the log, however its file is broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "content/records/ArenaPlan.h"
#include "content/records/CourseBook.h"
#include "content/records/RecordFile.h"
#include "content/records/StableBook.h"
#include "content/records/TrackPlan.h"
#include "engine/core/Log.h"
#include "tests/content/ContentFolder.h"

namespace gallop::content {
namespace {

// Puts INSIDE at the innermost level: nested(2, "1") is [[1]]. With nothing inside, the innermost
// list is empty and the text is still valid JSON.
std::string nested(int depth, const std::string& inside = "") {
    return std::string(size_t(depth), '[') + inside + std::string(size_t(depth), ']');
}

// A list of N ones: 2N bytes on one level.
std::string wide(int n) {
    // The first one is already in place, so the loop adds N - 1 more: wide(3) is [1,1,1].
    std::string s = "[1";
    for (int i = 1; i < n; ++i) s += ",1";
    return s + "]";
}

// A show-jumping level whose one fence has TYPE as its type.
std::string levelWithType(const std::string& type) {
    // TYPE is pasted in as raw JSON, so a text has to bring its own quotes. It sits five levels
    // down (record, levels, level, hurdles, fence), which is what callers subtract when they want
    // a total depth just within the limit.
    return R"({"levels": [{"time": 40, "hurdles": [{"name": "A", "x": 1, "z": 1, "type": )" + type + "}]}]}";
}

// Pins both sides of each limit. Several of the too-deep texts are not valid JSON either, yet must
// be refused for their depth: that is what shows the depth is measured before the parser runs.
TEST(RecordFileTest, RefusesTextTooLargeOrTooDeepBeforeParsingIt) {
    // The inputs grow with this constant, but the expected messages spell out 32 and 1048576, so
    // changing either limit means changing the table as well.
    const int limit = RecordFile::kMaxDepth;
    struct Case {
        const char* what;
        std::string text;
        const char* says; // nullptr: taken
    };
    // Depth counts lists and records together. With a limit of 32, two records around 32 lists
    // make 34 and are refused, while one record around 31 lists makes exactly 32 and is taken.
    // Brackets inside a text add nothing, even after an escaped quote.
    const Case cases[] = {
        {"a 100,000 deep list (200 KB)", nested(100000), "nested deeper than 32"},
        {"deep in a record", R"({"a": {"b": )" + nested(limit) + "}}", "nested deeper than 32"},
        {"deep records", std::string(size_t(limit + 1), '{') + std::string(size_t(limit + 1), '}'),
         "nested deeper than 32"},
        {"unclosed depth", std::string(100000, '['), "nested deeper than 32"},
        {"as deep as allowed", nested(limit), nullptr},
        {"brackets inside a text", R"({"a": ")" + std::string(1000, '[') + R"("})", nullptr},
        {"an escaped quote in a text", R"({"a": "\"[[[", "b": )" + nested(limit - 1) + "}", nullptr},
        {"larger than allowed", "[" + std::string(RecordFile::kMaxBytes, ' ') + "]", "larger than 1048576"},
        {"truncated", R"({"levels": [{"time": 4)", "not valid JSON (at byte "},
        {"a number past any range", R"({"a": 1e999})", "not valid JSON"},
        {"a whole number of 100,000 digits", "[" + std::string(100000, '7') + "]", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"trailing rubbish", R"({"a": 1} x)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto doc = RecordFile::parse(c.text, error);
        // A case without a message must parse, and has no error to look at, so the rest of the
        // loop is skipped.
        if (!c.says) {
            EXPECT_TRUE(doc) << c.what << ": " << error;
            continue;
        }
        EXPECT_FALSE(doc) << c.what;
        // Only a part of the message is matched, leaving the wording around it, such as the byte
        // position, free to differ.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": the error was '" << error << "'";
    }
}

TEST(RecordFileTest, FaultsNameTheValueInAFewWordsWhateverItHolds) {
    // The value of a fence type, which the error quotes; a deep one used to be written out whole.
    struct Case {
        const char* what;
        std::string type;
        const char* says;
    };
    // The deep list has 27 levels of its own and 5 around it, 32 in total. It therefore passes the
    // depth check and reaches the check of the fence type, which is the message wanted here. One
    // level more would be refused earlier, with a different error.
    const Case cases[] = {
        {"a deep list", nested(RecordFile::kMaxDepth - 5), "unknown type a list"},
        {"a wide list", wide(100000), "unknown type a list"},
        {"a record", R"({"a": 1})", "unknown type a record"},
        {"a long text", "\"" + std::string(500000, 'x') + "\"", "unknown type \"xxxx"},
        {"a number", "12", "unknown type 12"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CourseBook::parse(levelWithType(c.type), error)) << c.what;
        // The printed error is cut to 200 characters, since a failure here could mean that it
        // holds half a megabyte of input.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error.substr(0, 200);
        // The bound covers the whole message, so even the 500,000 letter text may be quoted only
        // by its beginning.
        EXPECT_LT(error.size(), 120u) << c.what;
    }
    std::string error;
    // Past the limit the course parser must hand on the refusal for depth, and never get as far as
    // the fence type.
    EXPECT_FALSE(CourseBook::parse(levelWithType(nested(100000)), error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error.substr(0, 200);
}

TEST_F(ContentFolderTest, EveryRecordFallsBackWithOneLineWhateverIsWrongWithItsFile) {
    // What differs from record to record: its file, a text that is valid JSON but of the wrong
    // shape for it, and a check that loads it and compares one telling value with the built-in
    // one.
    struct Record {
        const char* file;
        std::string wrongTypes;
        std::function<bool()> loadsItsStandIn;
    };
    const Record records[] = {
        {"levels.json", R"({"levels": {"1": {"time": 40}}})",
         [] { return CourseBook::load().levels.size() == CourseBook::builtIn().levels.size(); }},
        {"horses.json", R"({"horses": "six"})",
         [] { return StableBook::load().horses[5].name == StableBook::builtIn().horses[5].name; }},
        {"arena.json", R"({"ring": [80, 50]})", [] { return ArenaPlan::load().ring == ArenaPlan{}.ring; }},
        {"racetrack.json", R"({"track": {"straight": "long"}})",
         [] { return TrackPlan::load().straight == TrackPlan{}.straight; }},
    };
    // The text is made from the record because the wrong types have to suit the file they are
    // written to; the other faults ignore it.
    struct Fault {
        const char* what;
        std::function<std::string(const Record&)> text; // nullopt-like: "" with `folder` set
        const char* says;
    };
    const Fault faults[] = {
        {"nested 100,000 deep", [](const Record&) { return R"({"levels": )" + nested(100000) + "}"; },
         "nested deeper than 32"},
        {"a huge file", [](const Record&) { return "{}" + std::string(RecordFile::kMaxBytes, '\n'); },
         "larger than 1048576 bytes"},
        {"truncated", [](const Record&) { return std::string(R"({"levels": [{"ti)"); }, "not valid JSON"},
        {"wrong types", [](const Record& r) { return r.wrongTypes; }, ""},
        {"not a record", [](const Record&) { return std::string("[1, 2, 3]"); }, ""},
    };
    for (const Record& r : records) {
        for (const Fault& f : faults) {
            write(r.file, f.text(r));
            // The count runs on across loads, so it is read again just before each one and only
            // the difference is tested.
            const int errors = Log::errorCount();
            EXPECT_TRUE(r.loadsItsStandIn()) << r.file << ", " << f.what;
            EXPECT_EQ(Log::errorCount(), errors + 1) << r.file << ", " << f.what << ": one line";
            EXPECT_NE(Log::lastError().find(r.file), std::string::npos) << Log::lastError().substr(0, 200);
            EXPECT_NE(Log::lastError().find(f.says), std::string::npos) << Log::lastError().substr(0, 200);
            // Keeps the log readable: inputs of 200 KB and over a megabyte must still give a line
            // under 300 characters.
            EXPECT_LT(Log::lastError().size(), 300u) << r.file << ", " << f.what;
        }
        // Missing, or not a file at all.
        std::filesystem::remove(dir_ / r.file);
        // The first pass finds no file. A folder of the same name is then created at the end of
        // the loop body, so the second pass finds something that exists but cannot be read as a
        // file. Creating it again after the second pass changes nothing.
        for (const char* says : {"cannot be read", "is not a plain file"}) {
            const int errors = Log::errorCount();
            EXPECT_TRUE(r.loadsItsStandIn()) << r.file << ": " << says;
            EXPECT_EQ(Log::errorCount(), errors + 1) << r.file << ": " << says;
            EXPECT_NE(Log::lastError().find(says), std::string::npos) << Log::lastError();
            std::filesystem::create_directory(dir_ / r.file);
        }
        // Removes the empty folder, so that nothing is left under this name when the next record
        // is tried.
        std::filesystem::remove(dir_ / r.file);
    }
}

TEST_F(ContentFolderTest, TheShippedRecordsAreReadWithoutAFault) {
    ContentFiles::setFolder(std::string(GALLOP_SOURCE_DIR) + "/content/data");
    // Read after the folder has been switched to the shipped data and before the first load, so
    // just those loads are counted.
    const int errors = Log::errorCount();
    EXPECT_GE(CourseBook::load().levels.size(), 20u);
    // The results of these three are dropped on purpose; a record that fell back would have logged
    // an error.
    StableBook::load();
    ArenaPlan::load();
    TrackPlan::load();
    EXPECT_EQ(Log::errorCount(), errors);
}

} // namespace
} // namespace gallop::content

// What open() makes of every kind of folder a crash, a bad disk or another build can leave: the
// values it loads, the files it leaves, whether it says so in the log, and that the next save
// keeps what was recovered.
#include <gtest/gtest.h>

#include <cctype>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

namespace gallop {
namespace {

using test::B;
using test::M;
using test::sealed;
using test::TempDir;

const std::string kGood = sealed("i Cash 1200\n"
                                 "f Volume 0.5\n"
                                 "i Horse0%20(Entity)Rank 3\n");
// The same entries as kGood after decoding, with %20 turned back into a space.
const PrefTable kGoodTable = {{"Cash", 1200}, {"Volume", 0.5f}, {"Horse0 (Entity)Rank", 3}};
const std::string kOlder = sealed("i Cash 300\n");
const PrefTable kOlderTable = {{"Cash", 300}};

// The last byte is the newline, so size() - 2 is the final digit of the checksum. Any digit but 0
// becomes 0, and 0 becomes 1, so the result always differs.
std::string badChecksum(std::string bytes) {
    char& digit = bytes.at(bytes.size() - 2);
    digit = digit == '0' ? '1' : '0';
    return bytes;
}

// Binary junk with a few lines that nearly look like entries.
std::string garbage() {
    // The length is taken from the array because the data contains NUL bytes, at which a plain C
    // string would end. The - 1 drops the terminator the compiler adds.
    const char raw[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\n\n i x 1\ni  \ni %zz 1\nI Cash 1\ni Cash 1 \n";
    return std::string(raw, sizeof raw - 1);
}

// Well-formed in every line, so only its size can be what rejects it.
std::string hugeFile() {
    std::string lines;
    for (int i = 0; i < 4096; ++i) lines += "i Key" + std::to_string(i) + " 1\n";
    // The block is repeated until the body alone is over the limit, so keys occur many times.
    std::string body;
    while (body.size() <= PrefsFile::kMaxBytes) body += lines;
    return sealed(body);
}
const std::string kHuge = hugeFile();

// A block the disk lost reads back as zeros; the lines it touches are dropped, never guessed at.
std::string zeroedMiddle() {
    std::string bytes = kGood;
    // The range runs from the third letter of "Volume" up to, but not including, the newline. The
    // line becomes "f Vo" and eight zero bytes, while the Cash and Horse0 lines around it stay
    // whole.
    std::size_t from = bytes.find("Volume") + 2, to = bytes.find("i Horse0") - 1;
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from),
              bytes.begin() + static_cast<std::ptrdiff_t>(to), '\0');
    return bytes;
}

struct DiskCase {
    const char* name;
    // An unset optional means the file does not exist, which is a different case from an empty
    // string, a file of zero bytes.
    std::optional<std::string> main, backup, temp;
    PrefTable loads;
    std::set<std::string> leaves;
    // Also decides what open() must return: true exactly when nothing was logged.
    bool logsError;
    // Lines that must come back verbatim in the next save.
    std::vector<std::string> kept = {};

    // Without this, gtest would print a failing case from its raw contents, which for the huge
    // file is a great deal.
    friend void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }
};

// The star is literal text here, since leaves is compared with dir.names() for equality.
const std::string Bad = M + ".bad-*", BadB = B + ".bad-*";

// A good main file wins over any backup or temp file. A damaged or missing one gives way to a good
// backup. If both are damaged, the readable lines of both are merged and main wins: Cash is 1200,
// not the backup's 300, and Laps 9 comes from the backup. A matching checksum does not excuse a
// bad value: 4294967296 is 2^32, too big for an int, and 1e39 is beyond the largest float, so that
// file is set aside too.
const DiskCase kCases[] = {
    {"no files", {}, {}, {}, {}, {}, false},
    {"good main", kGood, {}, {}, kGoodTable, {M}, false},
    {"empty main", "", {}, {}, {}, {Bad}, true},
    {"torn mid-line",
     kGood.substr(0, kGood.find("Rank")),
     {},
     {},
     {{"Cash", 1200}, {"Volume", 0.5f}},
     {Bad},
     true},
    {"torn at a line boundary", kGood.substr(0, kGood.find("end ")), {}, {}, kGoodTable, {Bad}, true},
    {"garbage bytes", garbage(), {}, {}, {}, {Bad}, true},
    {"zeroed block", zeroedMiddle(), {}, {}, {{"Cash", 1200}, {"Horse0 (Entity)Rank", 3}}, {Bad}, true},
    {"bad checksum", badChecksum(kGood), {}, {}, kGoodTable, {Bad}, true},
    {"bytes after the trailer",
     kGood + "i Extra 1\n",
     {},
     {},
     [] {
         PrefTable t = kGoodTable;
         // A line after the trailer marks the file as damaged but is still salvaged, so Extra
         // joins the three good entries.
         t["Extra"] = 1;
         return t;
     }(),
     {Bad},
     true},
    {"values of the wrong type",
     sealed("i Cash 12.5\nf Volume loud\ni Big 4294967296\nf Huge 1e39\ni Laps 4\ni Cash\n"),
     {},
     {},
     {{"Laps", 4}},
     {Bad},
     true},
    {"huge file", kHuge, {}, {}, {}, {Bad}, true},
    {"huge file, good backup", kHuge, kOlder, {}, kOlderTable, {B, Bad}, true},
    {"stale temp beside a good main", kGood, {}, kOlder, kGoodTable, {M}, false},
    {"newer version with unknown types",
     sealed("i Cash 50\nd Distance 12345.678901\ns Rider%20Name Hello World\nf Volume 0.25\n", 7),
     {},
     {},
     {{"Cash", 50},
      {"Volume", 0.25f},
      {"Distance", ForeignLine{"d Distance 12345.678901"}},
      {"Rider Name", ForeignLine{"s Rider%20Name Hello World"}}},
     {M},
     false,
     {"d Distance 12345.678901", "s Rider%20Name Hello World"}},
    {"good main and good backup", kGood, kOlder, {}, kGoodTable, {M, B}, false},
    {"good main, damaged backup", kGood, "garbage", {}, kGoodTable, {M, B}, false},
    {"corrupt main, good backup", kGood.substr(0, 20), kOlder, {}, kOlderTable, {B, Bad}, true},
    {"missing main, good backup", {}, kOlder, {}, kOlderTable, {B}, true},
    {"corrupt main and corrupt backup",
     kGood.substr(0, kGood.find("Rank")),
     badChecksum(sealed("i Cash 300\ni Laps 9\n")),
     {},
     {{"Cash", 1200}, {"Volume", 0.5f}, {"Laps", 9}},
     {Bad, BadB},
     true},
};

class StoreLoad : public testing::TestWithParam<DiskCase> {};

// Each case is opened twice with a save between: the first open may have to repair, the second
// must be quiet and give the same table.
TEST_P(StoreLoad, LoadsTheBestStateAndKeepsItOnTheNextSave) {
    const DiskCase& c = GetParam();
    TempDir dir;
    if (c.main) dir.write(M, *c.main);
    if (c.backup) dir.write(B, *c.backup);
    if (c.temp) dir.write(M + ".tmp", *c.temp);

    PrefStore store;
    int errors = Log::errorCount();
    bool clean = store.open(dir.path());
    EXPECT_EQ(Log::errorCount() > errors, c.logsError) << Log::lastError();
    EXPECT_EQ(clean, !c.logsError);
    EXPECT_EQ(store.snapshot(), c.loads);
    EXPECT_EQ(dir.names(), c.leaves);
    if (c.leaves.contains(Bad)) {
        EXPECT_EQ(dir.movedAside(M), c.main) << "the damaged file is kept as it was";
    }

    // For recovered cases this save matters most, as the damaged main has been moved away and the
    // values must reach a new main file.
    ASSERT_TRUE(store.save());
    std::string saved = dir.read(M).value_or("");
    for (const std::string& line : c.kept)
        EXPECT_NE(saved.find("\n" + line + "\n"), std::string::npos) << line;
    PrefStore reloaded;
    errors = Log::errorCount();
    // The second open must succeed even where the first reported damage, so set-aside files in the
    // folder do not count as damage again.
    EXPECT_TRUE(reloaded.open(dir.path()));
    EXPECT_EQ(Log::errorCount(), errors);
    EXPECT_EQ(reloaded.snapshot(), c.loads);
}

// gtest allows only letters, digits and underscores in these names, so "torn mid-line" becomes
// torn_mid_line. Two cases must not map to the same name.
INSTANTIATE_TEST_SUITE_P(Files, StoreLoad, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

} // namespace
} // namespace gallop

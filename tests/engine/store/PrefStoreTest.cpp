// Values in memory and through a save and a fresh load, the format pinned by a file written by
// hand, and the facade the game uses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <variant>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"

namespace gallop {
namespace {

using test::TempDir;

// Keys that could trip an escaping scheme: its own escape character, a key that spells out
// another's escape, the file's separators and markers, bytes outside ASCII, the empty key.
const std::vector<std::string> kOddKeys = {
    "Horse0 (Entity)Rank",
    "a b",
    "a%20b",
    "100%",
    "",
    " ",
    "line\nbreak",
    "tab\there\r",
    std::string("nul\0inside", 10),
    "\xff\xfe\x80 not utf-8",
    "Pferd \xc3\xbc",
    "end 1 00000000",
    "gallop-prefs 1",
    "f",
};

// Plain == would call 0.f and -0.f equal and a NaN unequal to itself. Comparing the bits tells the
// two zeros apart, while two NaNs match whatever their payload bits are.
bool sameFloat(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(PrefStore, EveryValueAndKeyComesBackFromDisk) {
    // There are fewer values than keys, so the index wraps with k % 6: the empty key, #4, gets the
    // largest int and key #6 starts again at 0.
    const int ints[] = {
        0, 1, -1, 42, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    // These are the values text loses most easily: the sign of zero, fractions such as 0.1f that
    // need enough digits to round back to the same bits, the smallest denormal, and the non-finite
    // ones. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already rounded to
    // 16777216.
    const float floats[] = {0.f,
                            -0.f,
                            0.1f,
                            -2.5f,
                            1.0f / 3.0f,
                            16777217.f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    TempDir dir;
    PrefStore store;
    ASSERT_TRUE(store.open(dir.path()));
    for (std::size_t k = 0; k < kOddKeys.size(); ++k) store.setInt(kOddKeys[k], ints[k % std::size(ints)]);
    for (std::size_t k = 0; k < std::size(floats); ++k)
        store.setFloat("float " + std::to_string(k), floats[k]);
    ASSERT_TRUE(store.save());

    PrefStore loaded;
    // The error count belongs to Log and not to the store, so the test compares it before and
    // after instead of expecting zero.
    int errors = Log::errorCount();
    ASSERT_TRUE(loaded.open(dir.path()));
    EXPECT_EQ(Log::errorCount(), errors);
    // The size catches two keys that collapse into one on disk, as "a b" and "a%20b" would if the
    // percent sign itself were not escaped.
    EXPECT_EQ(loaded.snapshot().size(), kOddKeys.size() + std::size(floats));
    for (std::size_t k = 0; k < kOddKeys.size(); ++k) {
        // The default 12345 is not among the stored values, so a lost key cannot pass for a loaded
        // one. With the usual default of 0, losing key #0 would go unnoticed.
        EXPECT_EQ(loaded.getInt(kOddKeys[k], 12345), ints[k % std::size(ints)]) << "key #" << k;
    }
    for (std::size_t k = 0; k < std::size(floats); ++k) {
        float got = loaded.getFloat("float " + std::to_string(k), 12345.f);
        EXPECT_TRUE(sameFloat(got, floats[k])) << "float #" << k << " came back as " << got;
    }
}

TEST(PrefStore, TypedReadsDefaultsAndRemoval) {
    PrefStore store;
    // This store is never opened: reads, writes and removals work on the table in memory, and only
    // save() needs a folder.
    EXPECT_EQ(store.getInt("Cash"), 0);
    EXPECT_EQ(store.getInt("Cash", 7), 7);
    EXPECT_EQ(store.getFloat("Volume", 0.5f), 0.5f);
    EXPECT_FALSE(store.has("Cash"));

    store.setInt("Cash", 1200);
    store.setFloat("Volume", 0.25f);
    // A read of the wrong type gives back the caller's default, with no conversion: 1200 does not
    // come back as 1200.f. The defaults of -1 differ from the stored values to make that visible.
    EXPECT_EQ(store.getFloat("Cash", -1.f), -1.f) << "an int is not read as a float";
    EXPECT_EQ(store.getInt("Volume", -1), -1) << "a float is not read as an int";
    EXPECT_TRUE(store.has("Cash"));
    EXPECT_TRUE(store.has("Volume"));
    EXPECT_FALSE(store.has("cash")) << "keys are case-sensitive";

    store.setFloat("Cash", 3.5f);
    EXPECT_EQ(store.getInt("Cash", -1), -1) << "setting another type replaces the value";
    EXPECT_EQ(store.getFloat("Cash"), 3.5f);

    store.remove("Cash");
    // Removing a key that was never set is allowed and changes nothing.
    store.remove("NeverSet");
    EXPECT_FALSE(store.has("Cash"));
    EXPECT_EQ(store.getFloat("Cash", 9.f), 9.f);
    EXPECT_EQ(store.getFloat("Volume"), 0.25f) << "removing one key leaves the others";
    EXPECT_EQ(store.snapshot().size(), 1u);
}

// Written by hand (checksum from zlib), so a change to the writer or the reader that would strand
// players' existing files shows up here.
const std::string kVersion1File = "gallop-prefs 1\n"
                                  "i Cash 1200\n"
                                  "i Horse0%20(Entity)Rank -3\n"
                                  "f MusicVolume 0.75\n"
                                  "f Speed -1.5e-07\n"
                                  "f Top inf\n"
                                  "end 5 17c7c05e\n";

TEST(PrefStore, ReadsAndWritesTheVersion1FormatByteForByte) {
    TempDir dir;
    dir.write(PrefStore::kFileName, kVersion1File);
    PrefStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("Cash"), 1200);
    // The file spells this key with %20, so finding it under a real space shows that the reader
    // undoes the escape.
    EXPECT_EQ(store.getInt("Horse0 (Entity)Rank"), -3);
    EXPECT_EQ(store.getFloat("MusicVolume"), 0.75f);
    EXPECT_EQ(store.getFloat("Speed"), -1.5e-7f);
    EXPECT_EQ(store.getFloat("Top"), std::numeric_limits<float>::infinity());
    ASSERT_TRUE(store.save());
    EXPECT_EQ(dir.read(PrefStore::kFileName), kVersion1File);
}

TEST(PrefStore, SaveNeedsAnOpenFolder) {
    PrefStore store;
    store.setInt("Cash", 5);
    int errors = Log::errorCount();
    EXPECT_FALSE(store.save());
    EXPECT_GT(Log::errorCount(), errors);
    // The failed save costs nothing in memory, so the value can still be saved once a folder is
    // open.
    EXPECT_EQ(store.getInt("Cash"), 5);
}

TEST(PrefStore, RefusesToWriteAFileItCouldNotLoadBack) {
    TempDir dir;
    PrefStore store;
    store.open(dir.path());
    store.setInt("Cash", 1);
    ASSERT_TRUE(store.save());
    // The key alone is as long as the largest file the loader accepts, so with the header, value
    // and trailer around it the file must exceed the limit.
    store.setInt(std::string(PrefsFile::kMaxBytes, 'k'), 2);
    EXPECT_FALSE(store.save());

    PrefStore loaded;
    EXPECT_TRUE(loaded.open(dir.path()));
    // The refusal has to come before the main file is replaced: the folder still loads the earlier
    // save, without the long key.
    EXPECT_EQ(loaded.snapshot(), (PrefTable{{"Cash", 1}}));
}

// Saving what the main file already holds (a start-up that stores its defaults one at a time and
// saves after each) touches the disk only when something changed, or the file went missing.
TEST(PrefStore, ASaveOfWhatIsOnDiskWritesNothing) {
    TempDir dir;
    test::FaultyFileSystem fs;
    PrefStore store(fs);
    store.open(dir.path());
    store.setInt("Cash", 1);
    ASSERT_TRUE(store.save());
    // From here any attempt to create a file fails and sets fired(), so a save that returns true
    // with fired() still false did not try to write.
    fs.failAll(test::FaultyFileSystem::Op::Create, std::errc::io_error);
    store.setInt("Cash", 1);
    EXPECT_TRUE(store.save()) << "the same table: nothing to write";
    EXPECT_FALSE(fs.fired());
    store.setInt("Cash", 2);
    EXPECT_FALSE(store.save()) << "a change is written (and here fails)";
    // The table is back to what the last good save wrote, yet the save must not be skipped: after
    // a failure the store cannot assume it knows what the disk holds.
    store.setInt("Cash", 1);
    EXPECT_FALSE(store.save()) << "after a failure every save tries again";
    fs.heal();
    ASSERT_TRUE(store.save());

    PrefStore reopened(fs);
    reopened.open(dir.path());
    fs.failAll(test::FaultyFileSystem::Op::Create, std::errc::io_error);
    EXPECT_TRUE(reopened.save()) << "what was read at open is what is on disk";
    EXPECT_FALSE(fs.fired());
    fs.heal();
    // The table in memory has not changed since open, so only a check that the main file exists
    // can make the next save write.
    std::filesystem::remove(dir.path() + "/" + PrefStore::kFileName);
    ASSERT_TRUE(reopened.save()) << "a main file gone missing is written again";
    PrefStore loaded;
    loaded.open(dir.path());
    EXPECT_EQ(loaded.getInt("Cash"), 1);
}

// A save that writes logs the chosen numbers before it starts and a second line once it is on disk;
// one that fails never says it completed. A harness that kills the game trusts these lines.
TEST(PrefStore, LogsTheChosenValuesOfEachSaveAndWhetherItCompleted) {
    // The log gets a folder of its own, apart from the one the store saves into.
    TempDir dir, logs;
    ASSERT_TRUE(Log::openFile(logs.path()));
    test::FaultyFileSystem fs;
    PrefStore store(fs);
    store.open(dir.path());
    store.logSaves([](const std::string& key) { return key != "skipped"; });
    store.setInt("Horse0 (Entity)Rank", 3);
    store.setInt("cash", -20);
    store.setFloat("vol_sfx", -0.5f);
    store.setInt("skipped", 1);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(store.save()) << "nothing new: no second line";
    store.setInt("cash", 40);
    // The folder sync comes after the new file is in place, so this save fails at its last step:
    // its "saving" line is logged but no "complete" line may follow.
    fs.failAll(test::FaultyFileSystem::Op::SyncDir, std::errc::io_error);
    EXPECT_FALSE(store.save()) << "not known to be on disk: not complete";
    // The log is closed before it is read back, so that nothing is left in a buffer.
    Log::closeFile();

    const std::string log = logs.read("gallop.log").value_or("");
    // Only keys the filter accepts are listed, so "skipped" is saved but does not appear here.
    const std::string first = "prefs: saving Horse0 (Entity)Rank=3; cash=-20; vol_sfx=-0.5\n";
    const std::string second = "prefs: saving Horse0 (Entity)Rank=3; cash=40; vol_sfx=-0.5\n";
    const std::string complete = "prefs: save complete\n";
    const auto at = log.find(first), completeAt = log.find(complete), secondAt = log.find(second);
    ASSERT_NE(at, std::string::npos) << log;
    ASSERT_NE(completeAt, std::string::npos) << log;
    ASSERT_NE(secondAt, std::string::npos) << log;
    EXPECT_LT(at, completeAt);
    EXPECT_LT(completeAt, secondAt) << "the save of the same table wrote and logged nothing";
    // Searching from one past the first match finds a second one if there is any. Three saves must
    // give two "saving" lines and one "complete" line.
    EXPECT_EQ(log.find(complete, completeAt + 1), std::string::npos) << "the failed save completed:\n" << log;
    EXPECT_EQ(log.find("prefs: saving", secondAt + 1), std::string::npos) << log;
}

TEST(Prefs, FacadeSavesToTheOpenedFolder) {
    TempDir dir;
    // The facade's store is global, so the one in use is kept here and put back at the end, and
    // other tests do not see this one's values.
    auto previous = Prefs::replace();
    Prefs::open(dir.path() + "/not/yet/there");
    Prefs::setInt("Horse0 (Entity)Rank", 2);
    Prefs::setFloat("MusicVolume", 0.5f);
    Prefs::setInt("Temp", 1);
    Prefs::remove("Temp");
    EXPECT_TRUE(Prefs::save());

    // Dropping the store stands in for a restart: the next check shows memory is empty, so what is
    // read after the open below can only come from disk.
    Prefs::replace();
    EXPECT_FALSE(Prefs::has("MusicVolume"));
    EXPECT_TRUE(Prefs::open(dir.path() + "/not/yet/there"));
    EXPECT_EQ(Prefs::getInt("Horse0 (Entity)Rank"), 2);
    EXPECT_EQ(Prefs::getFloat("MusicVolume"), 0.5f);
    EXPECT_FALSE(Prefs::has("Temp"));
    Prefs::replace(std::move(previous));
}

} // namespace
} // namespace gallop

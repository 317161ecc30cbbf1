// The flush policy decides what survives a kill: a table of every key's writer, checked by
// reading the folder back with a second store, as the next launch would.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SteeringChoice.h"

namespace gallop::game {
namespace {

// Swaps a store on a private folder in for the process-wide one, so that a test can compare what
// memory holds with what has reached the disk. TearDown puts the earlier store back.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("gallop-progress-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, since the tests rely
        // on starting with no keys.
        std::filesystem::remove_all(dir_);
        old_ = Prefs::replace();
        ASSERT_TRUE(Prefs::open(dir_.string()));
    }
    void TearDown() override {
        Prefs::replace(std::move(old_));
        std::filesystem::remove_all(dir_);
        World::reset();
    }
    // What a new launch would find on disk now, without any further flush.
    bool onDisk(const std::string& key) {
        // A second store on the same folder knows only what was flushed; a write still waiting in
        // the current store is missing from it.
        PrefStore next;
        next.open(dir_.string());
        return next.has(key);
    }
    std::filesystem::path dir_;
    std::unique_ptr<PrefStore> old_;
};

// One key, and whether a write to it must be on disk as soon as the call returns.
struct FlushCase {
    std::string key;
    bool flushed;
};

// Writes the keys one by one and looks at the disk after each. The check has to follow its own
// write directly, because any later flushed write takes the waiting ones along: Ch3Time is still
// absent after its own write but arrives with FirstTime. A new key that is not flushed therefore
// belongs in this table with false.
TEST_F(ProgressTest, AKillKeepsExactlyTheFlushedWrites) {
    const std::vector<FlushCase> cases = {
        {"cash", true},
        {"levels_played", true},
        {"levels_played_Ch2", true},
        {"Ch3Time", false},
        {keys::horseRankForName("Horse0"), false},
        {keys::achClaimed(3), false},
        {"FirstTime", true},
        {keys::horse(2), true},
        {keys::rider(1), true},
        {"useAccelerometer", true},
        {"useButtons", true},
        {"tutorial", true},
        {"QualityLevel", true},
        {"RamLevel", false},
        {"vol_music", true},
        {"vol_sfx", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The two volumes are stored as floats and the other keys as integers.
        if (c.key.rfind("vol_", 0) == 0)
            Progress::setFloat(c.key, -80.f);
        else
            Progress::setInt(c.key, 1);
        EXPECT_EQ(onDisk(c.key), c.flushed);
        EXPECT_TRUE(Progress::has(c.key)) << "every write is seen at once in memory";
    }
    // A later flushed write carries the waiting ones with it.
    Progress::setInt("cash", 5);
    for (const auto& c : cases) EXPECT_TRUE(onDisk(c.key)) << c.key;
}

TEST_F(ProgressTest, DeletingASteeringKeyIsFlushed) {
    Progress::mark(keys::useAccelerometer);
    Progress::remove(keys::useAccelerometer);
    Progress::mark(keys::useButtons);
    EXPECT_FALSE(onDisk(keys::useAccelerometer));
    EXPECT_TRUE(onDisk(keys::useButtons));
}

TEST_F(ProgressTest, LevelProgressOnlyRises) {
    EXPECT_EQ(Progress::getInt(keys::levelsPlayed), 0) << "fresh install";
    // raise keeps the larger value: 7 followed by 3 stays 7, and 8 then replaces it. A plain
    // setInt would let a replayed early level undo progress.
    Progress::raise(keys::levelsPlayed, 7);
    Progress::raise(keys::levelsPlayed, 3);
    EXPECT_EQ(Progress::getInt(keys::levelsPlayed), 7);
    Progress::raise(keys::levelsPlayed, 8);
    EXPECT_EQ(Progress::getInt(keys::levelsPlayed), 8);
}

TEST_F(ProgressTest, FreshInstallReadsZeroAndNoPresence) {
    // An absent key reads as 0, so getInt alone cannot tell a fresh install from a stored 0; has
    // can.
    for (const char* k : {keys::cash, keys::levelsPlayed, keys::levelsPlayedCh2, keys::ch3Time,
                          keys::firstTime, keys::qualityLevel, keys::ramLevel})
        EXPECT_EQ(Progress::getInt(k), 0) << k;
    EXPECT_EQ(Progress::getFloat(keys::volMusic), 0.f);
    EXPECT_EQ(Progress::getFloat(keys::volSfx), 0.f);
    // These three act as flags whose presence is the answer, so the check is has and not a value.
    for (const char* k : {keys::useAccelerometer, keys::useButtons, keys::tutorial})
        EXPECT_FALSE(Progress::has(k));
}

TEST(ProgressKeys, CompositeKeysAreDecimalConcatenations) {
    EXPECT_EQ(keys::horse(2), "Horse2");
    EXPECT_EQ(keys::horse(10), "Horse10");
    EXPECT_EQ(keys::rider(1), "Rider1");
    EXPECT_EQ(keys::achClaimed(0), "AchClaimed0");
    // This test has no fixture, so it clears the world itself, before creating its entities and
    // again at the end.
    World::reset();
    Entity* showroomHorse = Entity::create("Horse3");
    Entity* rideHorse = Entity::create("Horse3");
    // The rank key is built from the entity's name, so two separate entities called Horse3 share
    // one stored rank. Renaming an entity would therefore cut it off from the rank saved under its
    // old name.
    EXPECT_EQ(keys::horseRank(*showroomHorse), keys::horseRank(*rideHorse));
    EXPECT_EQ(keys::horseRank(*showroomHorse), "Horse3 (Entity)Rank");
    // The form that takes a name has to add the same suffix as the entity form, or a rank written
    // through one could not be read through the other.
    EXPECT_EQ(keys::horseRankForName("Horse3"), keys::horseRank(*showroomHorse));
    World::reset();
}

// Each choice leaves exactly its own key, whatever was stored before, and a new launch reads it.
TEST_F(ProgressTest, ASteeringChoiceLeavesOnlyItsOwnKeyOnDisk) {
    struct Case {
        bool tiltBefore, buttonsBefore;
        SteeringScheme choice;
        bool tiltAfter, buttonsAfter;
    };
    // Tilt and buttons have a key each, and the wheel is the absence of both. With both keys
    // stored, choosing Buttons must delete the tilt key and keep its own, while choosing Wheel
    // must delete the two.
    const Case cases[] = {
        {false, false, SteeringScheme::Tilt, true, false},
        {true, false, SteeringScheme::Buttons, false, true},
        {true, true, SteeringScheme::Buttons, false, true},
        {true, true, SteeringScheme::Wheel, false, false},
        {false, true, SteeringScheme::Tilt, true, false},
        {false, false, SteeringScheme::Wheel, false, false},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so that the starting keys are exactly those the row
        // asks for.
        Progress::remove(keys::useAccelerometer);
        Progress::remove(keys::useButtons);
        if (c.tiltBefore) Progress::mark(keys::useAccelerometer);
        if (c.buttonsBefore) Progress::mark(keys::useButtons);
        SteeringChoice::choose(c.choice);
        // The name also goes back through parse below, so the two must stay in step when a scheme
        // is added.
        const std::string what = SteeringChoice::name(c.choice);
        EXPECT_EQ(onDisk(keys::useAccelerometer), c.tiltAfter) << what;
        EXPECT_EQ(onDisk(keys::useButtons), c.buttonsAfter) << what;
        EXPECT_EQ(SteeringChoice::current(), c.choice) << what;
        EXPECT_EQ(SteeringChoice::parse(what), c.choice);
    }
    // Both keys (an older save): tilt drives, as the steering reads it.
    Progress::mark(keys::useButtons);
    Progress::mark(keys::useAccelerometer);
    EXPECT_EQ(SteeringChoice::current(), SteeringScheme::Tilt);
    // An unknown name gives an empty result and does not fall back to a default scheme, so callers
    // have to handle it.
    EXPECT_FALSE(SteeringChoice::parse("joystick").has_value());
}

} // namespace
} // namespace gallop::game

// A clean world per test with the show-jumping scene's records read from the source tree, a
// throw-away save folder, and fixed 0.02 s frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/records/ContentFiles.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideSelection.h"
#include "tests/support/ScratchSaves.h"

namespace gallop::test {

// SetUp brings the engine's global state to known values and opens the scratch store before any
// content is registered, and TearDown clears it again so nothing leaks into the next test. Derived
// fixtures that extend either method call this one too.
class PlayFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        World::reset();
        Input::reset();
        Time::setScale(1.f);
        // A fixed seed makes the random draws repeat from run to run.
        Random::seed(7);
        // The folder is named after the suite, so different suites do not share a store.
        scratch_.open(
            "content-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()));
        saves_ = scratch_.folder();
        content::ContentFiles::setFolder(std::string(GALLOP_SOURCE_DIR) + "/content/data");
        game::RideChoice::reset();
        content::registerAll();
        game::RideChoice::choose(1, 1);
    }
    void TearDown() override {
        // The scenes go before the world they live in, and the store is closed last.
        Scenes::clear();
        World::reset();
        Input::reset();
        Time::setScale(1.f);
        content::ContentFiles::setFolder({});
        game::RideChoice::reset();
        scratch_.close();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(kStep);
    }

    ScratchSaves scratch_;
    std::filesystem::path saves_; // the scratch store's folder
};

} // namespace gallop::test

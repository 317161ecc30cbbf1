// A clean world per test with the show-jumping scene's records read from the source tree, a
// throw-away save folder, and fixed 0.02 s frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/ContentFiles.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideSelection.h"

namespace gallop::test {

class PlayFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        World::reset();
        Input::reset();
        Time::setScale(1.f);
        Random::seed(7);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        saves_ = std::filesystem::temp_directory_path() /
                 ("gallop-content-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(saves_);
        previous_ = Prefs::replace();
        Prefs::open(saves_.string());
        content::ContentFiles::setFolder(std::string(GALLOP_SOURCE_DIR) + "/content/data");
        content::registerAll();
        game::GameManager::ChapterNo = 1;
        game::GameManager::LevelNo = 1;
        game::RideSelection::horseIndex = 0;
    }
    void TearDown() override {
        Scenes::clear();
        World::reset();
        Input::reset();
        Time::setScale(1.f);
        content::ContentFiles::setFolder({});
        Prefs::replace(std::move(previous_));
        std::filesystem::remove_all(saves_);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(kStep);
    }

    std::filesystem::path saves_;
    std::unique_ptr<PrefStore> previous_;
};

} // namespace gallop::test

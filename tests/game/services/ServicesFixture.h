// The app services over the real house ad network: a clean world, network and store per test,
// frames of a fixed step, and a ride's display in miniature (a ride manager that never runs, the
// HUD and its two result panels) for the ads that come before a panel.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/platform/AdNetwork.h"
#include "game/ride/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelCompleteUI.h"
#include "game/ui/LevelFailUI.h"
#include "tests/support/game/RideWorld.h"

namespace gallop::game::test {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of a sixtieth of a second, for SECONDS of game and real time.
    static void run(float seconds);
    static void frame();
    // The house network's behaviour, as the --ads option writes it.
    static void network(const std::string& settings);

    // A ride's display with its panels and a ride manager of one chapter 1 level, in the active scene.
    void buildRide();
    // Registers "Home" (empty) and the ride scenes (a display each) for loads by name. The ride
    // scenes' worker takes PREPARE seconds of wall time.
    static void registerScenes(float prepareSeconds = 0.f);

    // Starts everything afresh: the world, the store, the network and the ads settings.
    void fresh();

    RideWorld world;
    GameManager* gm = nullptr;
    GameUI* ui = nullptr;
    LevelCompleteUI* complete = nullptr;
    LevelFailUI* failPanel = nullptr;
};

} // namespace gallop::game::test

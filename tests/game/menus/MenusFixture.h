// The home menus in miniature: panels built by hand with the fields the scene sets, an isolated
// store, the ride scenes as empty stand-ins (so a load shows which one was asked for), and a
// stand-in ads manager that counts what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "game/menus/ChapterSelection.h"
#include "game/menus/LevelSelection.h"
#include "tests/support/game/FakeAds.h"
#include "tests/support/game/RideWorld.h"

namespace gallop::game::test {

class AdsManagerSettings : public Component {
    GALLOP_COMPONENT(AdsManagerSettings)
public:
    std::string InterstitalId = "house-interstitial";
};

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames (0.02 s each) with the scene loads, until SCENE is active or a cap is hit.
    bool loadsInto(const std::string& scene);
    void frames(int n);

    // A level panel (inactive until shown) with COUNT buttons of three children each.
    LevelSelection* levelPanel(int count);
    // A chapter panel (inactive until shown) with two cards and the free-roam button and bar.
    ChapterSelection* chapterPanel();

    static bool shown(const Entity* e) { return e && e->activeSelf(); }
    static bool childShown(const ui::Button* b, size_t i) { return b && shown(b->entity().child(i)); }

    RideWorld world;
};

} // namespace gallop::game::test

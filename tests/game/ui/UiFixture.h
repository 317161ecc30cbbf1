// A ride's display in miniature: a GameUI with its readouts, banners, pause panel and the two
// result panels, a ride manager that never runs (its fields are set by hand) and an isolated store.
#pragma once

#include <gtest/gtest.h>

#include "animal/MAnimalAIControl.h"
#include "tests/support/game/FakeAds.h"
#include "tests/support/game/RideWorld.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/ride/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelCompleteUI.h"
#include "game/ui/LevelFailUI.h"

namespace gallop::game::test {

// An opponent's AI controller as the race makes it: a class derived from the package's, keeping
// the race count that the display reads (the opponent's animal controller keeps 0).
class RaceCounter : public MAnimalAIControl {
    GALLOP_COMPONENT(RaceCounter)
public:
    int checkpointsCrossed = 0;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The display and a ride manager for CHAPTER; the manager's hooks never run.
    void build(int chapter);
    void frame();
    static std::string text(const Ref<ui::Text>& t) { return t ? t->text : "(none)"; }
    static bool shown(const Ref<Entity>& e) { return e && e->activeSelf(); }
    static Ref<ui::Text> label(Entity* parent, const std::string& name);

    RideWorld world;
    std::filesystem::path dir; // the saves' folder
    GameManager* gm = nullptr;
    GameUI* ui = nullptr;
    LevelCompleteUI* complete = nullptr;
    LevelFailUI* failPanel = nullptr;
    Ref<Entity> reason;
};

} // namespace gallop::game::test

// A ride scene in miniature, built per test: a GameManager with horses, riders, tack, scenery and a
// few hurdles, a display and an audio manager that write down what they are asked, and an isolated
// store. Frames are 0.02 s, one physics step each.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Slider.h"
#include "game/ride/GameManager.h"
#include "game/ride/Hurdle.h"
#include "game/ride/PowerUp.h"
#include "game/ride/RideDisplay.h"
#include "tests/support/game/FakeAudio.h"
#include "tests/support/game/FakeDisplay.h"
#include "tests/support/game/RideWorld.h"

namespace gallop::game::test {

class RideTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the scene for a chapter, level and horse; the manager starts on the first frame.
    void build(int chapter, int level, int horse = 0, int hurdleCount = 3);
    void setRank(int horse, int rank);
    void run(float seconds);
    void frame();
    // What a fresh launch would read from the disk now, with no further flush.
    int onDisk(const std::string& key);

    // A horse collider: a box on a child of the horse's root, which is tagged "Animal".
    Collider& horseCollider();
    Collider& strangerCollider();
    Hurdle* hurdle(int i) const { return hurdles[size_t(i)]->getComponent<Hurdle>(); }
    PowerUp* coin(int i) const;
    bool shown(const Ref<Entity>& e) const { return e && e->activeSelf(); }

    RideWorld world;
    std::filesystem::path dir; // the saves' folder
    GameManager* gm = nullptr;
    FakeDisplay* display = nullptr;
    AudioManager* audio = nullptr;
    ui::Slider* bar = nullptr;
    std::vector<Ref<Entity>> hurdles;
    std::vector<Ref<Entity>> coins;
    Entity* levels = nullptr;
    Ref<Collider> horseBody, strangerBody;
    int levelCount = 5;
    int levelTime = 60;
    int allowed = 1;
};

} // namespace gallop::game::test

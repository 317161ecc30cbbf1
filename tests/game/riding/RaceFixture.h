// A lap race in miniature, built per test: a ring of twelve trigger waypoints 25 m from the middle
// (waypoint 0 the start line, 11 the last, each with its finish marker hidden as its first child)
// on a flat ground, the player's horse in the middle with two colliders, two opponents beside it
// (hidden, as the race starts them), a GameManager for chapter 2, and a display and an audio
// manager that write down what they are asked. Frames are 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/store/PrefStore.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideDisplay.h"
#include "tests/support/game/FakeAudio.h"
#include "tests/support/game/FakeDisplay.h"
#include "tests/support/game/RideWorld.h"

namespace gallop {
class Collider;
class MAnimal;
} // namespace gallop

namespace gallop::game {
class RaceOpponent;
class RaceWayPoint;
} // namespace gallop::game

namespace gallop::game::test {

// Waypoints by their index in the ring.
using Markers = std::vector<int>;

class RaceTest : public ::testing::Test {
protected:
    static constexpr float kRadius = 25.f;

    void SetUp() override;
    void TearDown() override;

    // The race of a chapter 2 level (waypoint budget 2 x level + 6); the manager starts on the
    // first frame.
    void build(int level);
    void showOpponent(int i);
    void frame(int n = 1);
    void run(float seconds);

    // The player's horse rides through waypoints FROM, FROM + 1, ... (round the ring), COUNT of
    // them, GAP seconds apart: the entry of its body, then the time to the next one.
    void ride(int count, int from = 0, float gap = 1.5f);
    void pass(int i, Collider& c);
    Vec3 spot(int i) const; // where waypoint I stands

    RaceWayPoint* waypoint(int i) const;
    Entity* marker(int i) const;
    // The waypoints whose finish marker is up.
    Markers markersShown() const;
    MAnimal* player() const;
    RaceOpponent* opponent(int i) const;
    Collider& opponentBody(int i) const;
    bool shown(const Ref<Entity>& e) const { return e && e->activeSelf(); }
    // Lines of the engine's log written since the scene was built.
    std::vector<std::string> logLines() const;

    RideWorld world;
    std::filesystem::path dir; // the saves' folder
    GameManager* gm = nullptr;
    FakeDisplay* hud = nullptr;
    AudioManager* audio = nullptr;
    Ref<Entity> track;
    Ref<Collider> playerBody, playerHead;
};

} // namespace gallop::game::test

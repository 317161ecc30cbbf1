// A clean world for one test of the game: no entities or scenes, input and time as a fresh start
// has them, the random generator seeded, every ride global reset and a store of the test's own;
// closing leaves the same behind for the next test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ride/RideChoice.h"
#include "tests/support/ScratchSaves.h"

namespace gallop::game::test {

class RideWorld {
public:
    // `tag` keeps the store folders of different fixtures apart.
    void open(const std::string& tag, uint64_t seed = 7) {
        World::reset();
        Input::reset();
        Time::setScale(1.f);
        Audio::setPaused(false);
        Random::seed(seed);
        RideChoice::reset();
        saves_.open(tag);
    }
    void close() {
        Scenes::clear();
        World::reset();
        Input::reset();
        Time::setScale(1.f);
        Audio::setPaused(false);
        RideChoice::reset();
        saves_.close();
    }
    const std::filesystem::path& folder() const { return saves_.folder(); }

    // An entity that starts hidden.
    static Entity* hidden(const std::string& name, Entity* parent = nullptr) {
        Entity* e = Entity::create(name, parent);
        e->setActive(false);
        return e;
    }

private:
    gallop::test::ScratchSaves saves_;
};

} // namespace gallop::game::test

// The command line of the gallop executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gallop::app {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    int64_t frames = -1;
    std::string speed; // "max" for a fixed step as fast as possible
    std::string scene = "Home";
    std::string level; // "C.L", e.g. 1.3
    int horse = -1;    // showroom index of the horse to ride; -1: what the menus chose
    std::string dataDir;
    std::optional<uint64_t> seed;
    int quality = -1; // -1: what the player chose
    std::string screenshot;
    float screenshotAt = 1.f;
    bool bot = false;
    std::string steer; // "wheel", "tilt" or "buttons": stored as the settings would; empty keeps it
};

struct RideLevel {
    int chapter = 1;
    int level = 1;
};
// "C.L" as chapter (1 to 3) and level (from 1); nothing for anything else.
std::optional<RideLevel> parseRideLevel(const std::string& text);

// Parses argv. Returns the exit code to leave with when the program should not run (help shown,
// or a bad option), nullopt when it should.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

} // namespace gallop::app

// The command line of the gallop executable. Every value is checked as it is parsed: a number is
// plain decimal digits inside its range, and anything else is refused with the range it must be in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gallop::app {

struct RideLevel {
    int chapter = 1;
    int level = 1;
};

struct Options {
    bool headless = false;
    bool fullscreen = false;
    int64_t frames = -1; // -1: run until quit
    std::string speed;   // "max" for a fixed step as fast as possible
    std::string scene = "Home";
    std::optional<RideLevel> level;
    int horse = -1; // showroom index of the horse to ride; -1: what the menus chose
    std::string dataDir;
    std::optional<uint64_t> seed;
    int quality = -1; // -1: what the player chose
    std::string screenshot;
    float screenshotAt = 1.f;
    bool bot = false;
    bool botReward = false; // the bot also watches the x2 reward's ad on each complete panel
    std::string steer;      // "wheel", "tilt" or "buttons": stored as the settings would; empty keeps it
    std::string view; // "side", "behind" or "front": a fixed look at the ridden horse; empty: the game's
    std::string ads;  // the house ad network's behaviour, "fill=0.5,latency=1,..."; empty: its defaults
    std::string versionService; // "https://host[:port]" of the version service; empty: no check
};

// What the values are checked against, known only once the content is registered.
struct OptionLimits {
    std::vector<std::string> scenes;
    int horses = 6;
    // The levels chapter 1, 2 or 3 holds; asked only when --level is given.
    std::function<int(int chapter)> levelsIn;
};

// Parses argv. Returns the exit code to leave with when the program should not run (help shown,
// or a value refused, with the reason on stderr), nullopt when it should.
std::optional<int> parseOptions(int argc, char** argv, Options& out, const OptionLimits& limits);

} // namespace gallop::app

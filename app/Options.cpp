#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace gallop::app {

std::optional<RideLevel> parseRideLevel(const std::string& text) {
    RideLevel r;
    char dot = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &r.chapter, &dot, &r.level, &extra) != 3 || dot != '.')
        return std::nullopt;
    if (r.chapter < 1 || r.chapter > 3 || r.level < 1) return std::nullopt;
    return r;
}

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Gallop Trails: show jumping, lap races and free-roam rides"};
    cli.add_flag("--headless", o.headless, "No window, no GL, no audio device");
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    cli.add_option("--frames", o.frames, "Stop after N frames");
    cli.add_option("--speed", o.speed, "'max': fixed frame step, as fast as the CPU allows")
        ->check(CLI::IsMember({"max", "real"}));
    cli.add_option("--scene", o.scene, "Scene to open");
    cli.add_option("--level", o.level, "Ride selection C.L (chapter.level)");
    cli.add_option("--horse", o.horse, "Showroom index of the horse to ride, 0 to 5")
        ->check(CLI::Range(0, 5));
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and logs");
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--quality", o.quality, "Graphics quality 0, 1 or 2")->check(CLI::Range(0, 2));
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the frame at --at seconds, then exit");
    cli.add_option("--at", o.screenshotAt, "Seconds of game time for --screenshot");
    cli.add_flag("--bot", o.bot, "A scripted player rides every chapter");
    cli.add_option("--steer", o.steer, "Choose and keep the steering: wheel, tilt (Q/E lean) or buttons")
        ->check(CLI::IsMember({"wheel", "tilt", "buttons"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

} // namespace gallop::app

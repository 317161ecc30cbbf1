/*
 * Turns the command line into an Options value, refusing bad input while it is read instead of
 * when it is used. parseOptions declares each option with a check or a callback, and nothing is
 * stored until parse runs them. The callbacks lean on the small helpers above it for strict
 * digits, ranges and chapter.level pairs, and report a bad value by throwing. That throw ends in
 * the one catch at the bottom, which turns it into an exit code. Options not given keep the
 * defaults the caller passed in.
 */
#include "app/Options.h"

#include "engine/platform/AdNetwork.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>

namespace gallop::app {

namespace {

constexpr int kChapters = 3;
constexpr float kLongestShotWait = 86400.f; // a day of game time

// Plain decimal digits and nothing else: no sign, no spaces, no 0x, and a leading 0 is not octal.
template <class T> std::optional<T> decimal(const std::string& text) {
    // The digit test has to come first: for a signed type from_chars would itself accept a leading
    // minus.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too big for T sets ec instead of wrapping, so "99999999999" read as an int gives
    // nullopt.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A whole-number option that refuses anything outside lo..hi, naming the range.
template <class T, class Out>
CLI::Option* wholeNumber(CLI::App& cli, const std::string& name, Out& out, T lo, T hi,
                         const std::string& help) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    // The callback runs later, inside parse, when this function has returned. It therefore copies
    // the name, bounds and range text and refers only to out, which must live until parsing is
    // done.
    return cli
        .add_option_function<std::string>(
            name,
            [name, &out, lo, hi, range](const std::string& text) {
                const std::optional<T> v = decimal<T>(text);
                if (!v || *v < lo || *v > hi)
                    throw CLI::ValidationError(name, "'" + text + "' is not a whole number from " + range);
                out = *v;
            },
            help)
        ->type_name("INT in " + range);
}

std::string levelRange(int levels) {
    return levels == 1 ? "level 1 only" : "levels 1 to " + std::to_string(levels);
}

// Splits at the first dot, so "1.3" gives chapter 1 and level text "3", while "1.3.2" leaves
// "3.2", which fails the digit test. Bad form, a chapter without levels and a level past the end
// each get their own message.
RideLevel rideLevel(const std::string& text, const OptionLimits& limits) {
    const auto dot = text.find('.');
    const std::optional<int> chapter =
        dot == std::string::npos ? std::nullopt : decimal<int>(text.substr(0, dot));
    const std::string levelText = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    const bool digits = !levelText.empty() && levelText.find_first_not_of("0123456789") == std::string::npos;
    if (!chapter || *chapter < 1 || *chapter > kChapters || !digits)
        throw CLI::ValidationError("--level", "'" + text + "' is not chapter.level: chapter 1 to " +
                                                  std::to_string(kChapters) + ", then its level (e.g. 1.3)");
    // Asked only after the chapter has passed its range check, so levelsIn never sees a number
    // outside 1 to kChapters. Without a levelsIn function the chapter counts as having no levels.
    const int levels = limits.levelsIn ? limits.levelsIn(*chapter) : 0;
    // Digits too many for an int are a level past the end like any other.
    const std::optional<int> level = decimal<int>(levelText);
    if (levels < 1)
        throw CLI::ValidationError("--level", "chapter " + std::to_string(*chapter) + " has no levels");
    if (!level || *level < 1 || *level > levels)
        throw CLI::ValidationError("--level", "there is no ride " + text + ": chapter " +
                                                  std::to_string(*chapter) + " has " + levelRange(levels));
    return {*chapter, *level};
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

} // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& o, const OptionLimits& limits) {
    CLI::App cli{"Gallop Trails: show jumping, lap races and free-roam rides"};
    cli.add_flag("--headless", o.headless, "No window, no GL, no audio device");
    cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    // The type is spelled out because the literal 1 is an int and the upper bound an int64_t,
    // which could not both deduce T. Zero is refused, so running without a limit is had only by
    // leaving the option out.
    wholeNumber<int64_t>(cli, "--frames", o.frames, 1, std::numeric_limits<int64_t>::max(),
                         "Stop after N frames");
    cli.add_option("--speed", o.speed, "'max': fixed frame step, as fast as the CPU allows")
        ->check(CLI::IsMember({"max", "real"}));
    cli.add_option_function<std::string>(
           "--scene",
           [&](const std::string& name) {
               // The match is exact, including case, and with an empty scene list each name is
               // refused.
               for (const std::string& s : limits.scenes)
                   if (s == name) {
                       o.scene = name;
                       return;
                   }
               throw CLI::ValidationError("--scene", "no scene named '" + name + "'; the scenes are " +
                                                         joined(limits.scenes));
           },
           "Scene to open (Home by default)")
        ->type_name("NAME");
    cli.add_option_function<std::string>(
           "--level", [&](const std::string& text) { o.level = rideLevel(text, limits); },
           "Ride selection C.L (chapter.level)")
        ->type_name("C.L");
    // With 6 horses the range is 0 to 5. The default of -1 cannot be typed, so it still tells the
    // caller that no horse was asked for.
    wholeNumber<int>(cli, "--horse", o.horse, 0, limits.horses - 1, "Showroom index of the horse to ride");
    cli.add_option_function<std::string>(
           "--data-dir",
           [&](const std::string& dir) {
               if (dir.empty()) throw CLI::ValidationError("--data-dir", "needs a folder");
               o.dataDir = dir;
           },
           "Folder for saves and logs")
        ->type_name("DIR");
    wholeNumber<uint64_t>(cli, "--seed", o.seed, 0, std::numeric_limits<uint64_t>::max(),
                          "Seed of the random generator");
    wholeNumber<int>(cli, "--quality", o.quality, 0, 2, "Graphics quality 0, 1 or 2");
    // The option is kept in a variable so that --at can require it: a time without a screenshot is
    // refused.
    CLI::Option* shot = cli.add_option_function<std::string>(
        "--screenshot",
        [&](const std::string& file) {
            if (file.empty()) throw CLI::ValidationError("--screenshot", "needs a file name");
            o.screenshot = file;
        },
        "Write a PNG of the frame at --at seconds, then exit");
    shot->type_name("FILE");
    cli.add_option_function<std::string>(
           "--at",
           [&](const std::string& text) {
               // Plain decimal seconds: strtof would also take "nan", "inf" and hex floats.
               float v = -1.f;
               const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
               const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
               // The character test alone would let "1.2.3" through; from_chars stops at the
               // second dot, and the end check then refuses it. The limit itself, 86400, is still
               // accepted.
               if (!plain || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) ||
                   v > kLongestShotWait)
                   throw CLI::ValidationError("--at", "'" + text + "' is not a number of seconds from 0 to " +
                                                          std::to_string(int(kLongestShotWait)));
               o.screenshotAt = v;
           },
           "Seconds of game time for --screenshot")
        ->type_name("SECONDS")
        ->needs(shot);
    cli.add_flag("--bot", o.bot, "A scripted player rides every chapter");
    cli.add_flag("--bot-reward", o.botReward,
                 "With --bot: take the x2 reward through its ad whenever one is ready")
        ->needs("--bot");
    cli.add_option("--steer", o.steer, "Choose and keep the steering: wheel, tilt (Q/E lean) or buttons")
        ->check(CLI::IsMember({"wheel", "tilt", "buttons"}));
    cli.add_option("--view", o.view, "Look at the ridden horse from a fixed side (for checking its motion)")
        ->check(CLI::IsMember({"side", "behind", "front"}));
    cli.add_option_function<std::string>(
           "--ads",
           [&](const std::string& text) {
               std::string error;
               // Parsed here only to refuse bad text early. The text itself is stored, because
               // openGame parses it again over base settings that depend on --bot.
               if (!AdNetworkSettings::parse(text, error)) throw CLI::ValidationError("--ads", error);
               o.ads = text;
           },
           "The house ad network's behaviour: fill, latency, answer, showfail, countdown, length, close, "
           "late, closereport, seed (e.g. fill=0.5,close=4)")
        ->type_name("LIST");
    cli.add_option_function<std::string>(
           "--version-service",
           [&](const std::string& url) {
               // The prefix is 8 characters long, so the size test asks for at least one more
               // after it.
               if (url.rfind("https://", 0) != 0 || url.size() <= 8)
                   throw CLI::ValidationError("--version-service", "'" + url + "' is not an https address");
               o.versionService = url;
           },
           "Address of the publisher's version service (https://host[:port]); the check is off without it")
        ->type_name("URL");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help arrives here as well as errors, since CLI11 throws for both; exit prints the text
        // and returns 0 for help. Some callbacks may already have written to o by then, so its
        // values count only when nullopt is returned.
        return cli.exit(e);
    }
    return std::nullopt;
}

} // namespace gallop::app

// Many rides in one process: the game set up as the app sets itself up, headless at full speed,
// with the scripted player riding the show-jumping courses and the races round and round (and
// the three free-roam rides once, since each win lengthens the next). After every ride the game's
// invariants are checked: cash never below what the run started with, progress that only grows
// never lower, no error line in the log; and the resident memory must stay flat.
//
//   gallop_soak --rides 200 --work DIR [--seed N]
//
// Prints any fault, then one summary line; exits 1 when there was a fault.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Startup.h"
#include "content/bot/RideLog.h"
#include "content/bot/ScriptedPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/platform/AppLoop.h"
#include "engine/store/Prefs.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/SplashScreen.h"

namespace fs = std::filesystem;
using namespace gallop;

namespace {

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// New whole lines of the log file since the last call.
class LogTail {
public:
    explicit LogTail(std::string path) : path_(std::move(path)) {}
    std::vector<std::string> newLines() {
        std::vector<std::string> out;
        std::ifstream in(path_, std::ios::binary);
        in.seekg(std::streamoff(read_));
        std::string line;
        while (std::getline(in, line)) {
            if (in.eof()) break; // no newline yet: read it whole next time
            read_ += line.size() + 1;
            out.push_back(line);
        }
        return out;
    }

private:
    std::string path_;
    std::size_t read_ = 0;
};

struct Soak {
    int wanted = 200;
    int rides = 0;   // over every round
    int inRound = 0; // rides the bot of this round has logged
    int won = 0;
    int faults = 0;
    int startCash = 0;
    std::map<std::string, int> progress; // the grows-only values after the last ride
    std::vector<long> rss;               // after each ride
    LogTail* log = nullptr;
    int64_t framesSinceRide = 0;
};

// Ten minutes of game time without a ride ending: the bot is stuck, and a soak that waited for it
// would never end.
constexpr int64_t kStuckFrames = 60 * 60 * 10;

Soak gSoak;

// Lines the game's design writes at error level although nothing is wrong: the analytics set-up's
// success, the chosen quality, the description of an interstitial being shown, a banner switched
// off in the settings.
bool designedErrorLine(const std::string& line) {
    for (const char* designed : {"] analytics: dependencies resolved",
                                 "] Quality: ", "] ads: interstitial ad #", "] Banner not enabled"})
        if (line.find(designed) != std::string::npos) return true;
    return false;
}

void fault(const std::string& what) {
    ++gSoak.faults;
    std::printf("soak: FAULT after ride %d: %s\n", gSoak.rides, what.c_str());
    std::fflush(stdout);
}

void afterRide() {
    Soak& s = gSoak;
    ++s.rides;
    if (content::RideLog::rides().back().won) ++s.won;
    s.rss.push_back(residentKb());
    const int cash = Prefs::getInt(game::keys::cash);
    if (cash < s.startCash)
        fault("cash " + std::to_string(cash) + " is below the " + std::to_string(s.startCash) +
              " it started at");
    for (const auto& [key, value] : Prefs::store().snapshot()) {
        const auto* number = std::get_if<std::int32_t>(&value);
        if (!number || !game::loggedOnSave(key) || key == game::keys::cash) continue;
        auto before = s.progress.find(key);
        if (before != s.progress.end() && *number < before->second)
            fault("\"" + key + "\" fell from " + std::to_string(before->second) + " to " +
                  std::to_string(*number));
        s.progress[key] = *number;
    }
    for (const std::string& line : s.log->newLines())
        if (line.find("[error]") != std::string::npos && !designedErrorLine(line))
            fault("error line: " + line);
    if (s.rides % 500 == 0) {
        std::printf("soak: %d rides, %ld MiB resident\n", s.rides, s.rss.back() / 1024);
        std::fflush(stdout);
    }
    if (s.rides >= s.wanted) AppLoop::quit();
}

void watchRides() {
    const int logged = int(content::RideLog::rides().size());
    if (gSoak.inRound == logged && ++gSoak.framesSinceRide > kStuckFrames) {
        fault("no ride ended in ten minutes of game time; stopping");
        AppLoop::quit();
    }
    while (gSoak.inRound < logged) {
        ++gSoak.inRound;
        gSoak.framesSinceRide = 0;
        afterRide();
    }
}

long maxOver(const std::vector<long>& v, std::size_t from, std::size_t to) {
    long m = 0;
    for (std::size_t i = from; i < to && i < v.size(); ++i) m = std::max(m, v[i]);
    return m;
}

} // namespace

int main(int argc, char** argv) {
    std::string work;
    unsigned long seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--rides") gSoak.wanted = std::atoi(v.c_str());
        if (k == "--work") work = v;
        if (k == "--seed") seed = std::strtoul(v.c_str(), nullptr, 10);
    }
    if (work.empty() || gSoak.wanted < 1) {
        std::fprintf(stderr, "usage: %s --rides N --work DIR [--seed N]\n", argv[0]);
        return 2;
    }
    fs::remove_all(work);
    fs::create_directories(work);
    Log::setEcho(false);

    // As the app starts: headless at full speed, under the scripted player, one seed.
    app::prepareProcess();
    app::Options opt;
    opt.headless = true;
    opt.speed = "max";
    opt.bot = true;
    opt.seed = seed;
    opt.dataDir = work;
    app::openGame(opt);
    Audio::start(true);
    LogTail log(work + "/gallop.log");
    gSoak.log = &log;
    gSoak.startCash = Prefs::getInt(game::keys::cash);
    AppLoop::setAfterFrame(watchRides);

    LoopOptions loop;
    loop.speedMax = true;
    const long startKb = residentKb();
    double wall = 0;
    long long frames = 0;
    bool first = true;
    for (int round = 0; gSoak.rides < gSoak.wanted && gSoak.faults == 0; ++round) {
        // A round: every course, then the races; the free-roam rides only in the first.
        for (int chapter : {1, 2, 3}) {
            if (chapter == 3 && round > 0) continue;
            if (gSoak.rides >= gSoak.wanted) break;
            content::ScriptedPlayer::install(chapter, 1, false);
            gSoak.inRound = 0;
            if (first) {
                // The first frame is the splash; Home comes in behind it.
                game::SplashScreen::beginStartup(app::firstScene(opt));
                keepAcrossScenes(Prefabs::spawn("Splash"));
            }
            first = false;
            const int before = gSoak.rides;
            const LoopStats stats = AppLoop::run(loop);
            wall += stats.wallSeconds;
            frames += stats.frames;
            if (gSoak.faults) break;
            if (gSoak.rides == before) {
                fault("chapter " + std::to_string(chapter) + " gave no ride");
                break;
            }
        }
    }
    AppLoop::setAfterFrame(nullptr);
    app::closeGame();

    // Flat: the highest resident size over the last stretch of rides against the highest over an
    // equally long stretch once every scene has been loaded once (a round of rides).
    const std::size_t n = gSoak.rss.size(),
                      window = std::min<std::size_t>(40, std::max<std::size_t>(n / 4, 1));
    const std::size_t warm = std::min(n, std::max<std::size_t>(40, n / 4));
    const long warmKb = maxOver(gSoak.rss, warm - std::min(warm, window), warm);
    const long endKb = maxOver(gSoak.rss, n - std::min(n, window), n);
    const long growthKb = endKb - warmKb;
    constexpr long kFlatKb = 8 * 1024;
    if (n >= 80 && growthKb > kFlatKb)
        fault("resident memory grew " + std::to_string(growthKb / 1024) + " MiB from ride " +
              std::to_string(warm) + " to the end");
    std::printf(
        "soak: %d rides (%d won), %lld frames in %.1f s; resident %ld MiB at start, %ld after %zu rides, "
        "%ld at the end (%+ld KiB); %d faults\n",
        gSoak.rides, gSoak.won, frames, wall, startKb / 1024, warmKb / 1024, warm, endKb / 1024, growthKb,
        gSoak.faults);
    Log::closeFile();
    return gSoak.faults ? 1 : 0;
}

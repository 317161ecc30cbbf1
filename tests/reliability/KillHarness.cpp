// The real game, killed with SIGKILL at random moments and started again on the same data folder,
// over and over. After every kill the folder must load without any recovery, hold every value the
// killed run logged as saved, and never hold less progress than the start before it.
//
//   gallop_kill_harness --game build/release/app/gallop --kills 50 --work DIR [--seed N]
//                       [--kill-after-ms N]   (a fixed moment instead of a random one)
//
// Prints one line per fault and a summary line; exits 1 when there was a fault.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "game/progress/ProgressKeys.h"
#include "tests/reliability/SaveLines.h"

namespace fs = std::filesystem;
using namespace gallop;

namespace {

struct Args {
    std::string game;
    std::string work;
    int kills = 50;
    unsigned long seed = 1;
    int killAfterMs = 0; // 0: a random moment
};

bool parseArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--game")
            a.game = v;
        else if (k == "--work")
            a.work = v;
        else if (k == "--kills")
            a.kills = std::atoi(v.c_str());
        else if (k == "--kill-after-ms")
            a.killAfterMs = std::atoi(v.c_str());
        else if (k == "--seed")
            a.seed = std::strtoul(v.c_str(), nullptr, 10);
        else
            return false;
    }
    return !a.game.empty() && !a.work.empty() && a.kills > 0;
}

struct Run {
    bool killed = false;
    int exitCode = 0;
    double ms = 0;
};

// Starts the game on DATA with its output in LOG, and kills it after DELAY unless it ends first.
Run runOnce(const Args& a, const std::string& data, const std::string& log, int seed,
            std::chrono::milliseconds delay) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        const std::string seedText = std::to_string(seed);
        const char* argv[] = {a.game.c_str(), "--headless", "--bot",  "--speed",        "max",
                              "--data-dir",   data.c_str(), "--seed", seedText.c_str(), nullptr};
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(a.game.c_str(), const_cast<char**>(argv));
        _exit(127);
    }
    Run run;
    int status = 0;
    const auto deadline = started + delay;
    while (true) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!run.killed) run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return run;
}

bool growsOnly(const std::string& key) {
    return game::loggedOnSave(key) && key != game::keys::cash;
}

} // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parseArgs(argc, argv, a)) {
        std::fprintf(stderr, "usage: %s --game PATH --work DIR [--kills N] [--seed N] [--kill-after-ms N]\n",
                     argv[0]);
        return 2;
    }
    Log::setEcho(false);
    const std::string data = a.work + "/data", logs = a.work + "/logs", copy = a.work + "/copy";
    fs::remove_all(a.work);
    fs::create_directories(logs);

    std::mt19937 random(static_cast<unsigned>(a.seed));
    // Most kills fall in the first seconds (start-up, the first rides, the first saves), the rest
    // anywhere in a longer game.
    std::uniform_int_distribution<int> early(10, 2500), late(2500, 12000);
    std::uniform_int_distribution<int> pick(0, 3);

    int faults = 0, killed = 0, endedByThemselves = 0, saveLines = 0, gamesFinished = 0, cutShort = 0;
    std::map<std::string, double> last; // what the last start before the end loaded
    double wallMs = 0;
    std::map<std::string, double> before; // what the previous start loaded
    auto fault = [&](int round, const std::string& what) {
        ++faults;
        std::printf("kill harness: FAULT after run %d: %s\n", round, what.c_str());
    };
    for (int round = 1; round <= a.kills; ++round) {
        auto delay = std::chrono::milliseconds(pick(random) == 0 ? late(random) : early(random));
        if (a.killAfterMs > 0) delay = std::chrono::milliseconds(a.killAfterMs);
        const std::string log = logs + "/run-" + std::to_string(round) + ".log";
        const Run run = runOnce(a, data, log, round, delay);
        wallMs += run.ms;
        if (run.killed) {
            ++killed;
        } else {
            ++endedByThemselves;
            if (run.exitCode != 0) fault(round, "the game exited with " + std::to_string(run.exitCode));
        }

        const test::RunLog seen = test::readRunLog(log);
        saveLines += seen.saves;
        for (const std::string& line : seen.storeErrors)
            fault(round, "the store did not start clean: " + line);

        // What the next start will find, loaded by the game's own loader from a copy, so that the
        // folder the game sees is left exactly as the kill left it.
        fs::remove_all(copy);
        fs::create_directories(copy);
        if (fs::exists(data))
            for (const auto& entry : fs::directory_iterator(data))
                if (entry.path().filename().string().starts_with(PrefStore::kFileName))
                    fs::copy_file(entry.path(), copy / entry.path().filename());
        PrefStore store;
        const int errors = Log::errorCount();
        if (!store.open(copy) || Log::errorCount() != errors)
            fault(round, "the folder needs recovery: " + Log::lastError());
        std::map<std::string, double> loaded;
        for (const auto& [key, value] : store.snapshot()) {
            if (const auto* i = std::get_if<std::int32_t>(&value)) loaded[key] = *i;
            if (const auto* f = std::get_if<float>(&value)) loaded[key] = *f;
        }

        // What the last completed save named must be there, unless a save begun after it (cut
        // short by the kill between putting its file in place and saying so) is there instead.
        auto holds = [&](const test::SavedValues& state) {
            for (const auto& [key, value] : state) {
                auto it = loaded.find(key);
                if (it == loaded.end() || it->second != value) return false;
            }
            return true;
        };
        if (!holds(seen.lastSaved)) {
            bool later = false;
            for (const test::SavedValues& state : seen.underWay) later = later || holds(state);
            if (later) {
                ++cutShort;
            } else {
                for (const auto& [key, value] : seen.lastSaved) {
                    auto it = loaded.find(key);
                    if (it == loaded.end())
                        fault(round, "\"" + key + "\" was logged as saved and is gone");
                    else if (it->second != value)
                        fault(round, "\"" + key + "\" was logged as saved at " + test::shown(value) +
                                         " and loads as " + test::shown(it->second));
                }
            }
        }
        for (const auto& [key, value] : before) {
            if (!growsOnly(key)) continue;
            auto it = loaded.find(key);
            if (it == loaded.end() || it->second < value)
                fault(round, "\"" + key + "\" fell from " + test::shown(value) + " to " +
                                 (it == loaded.end() ? std::string("nothing") : test::shown(it->second)));
        }
        last = loaded;
        before = std::move(loaded);
        if (!run.killed) {
            // The game was played to its end: the next run is a new player's, on an empty folder,
            // so that later kills still fall in play and saves rather than in a start that quits.
            ++gamesFinished;
            fs::remove_all(data);
            before.clear();
        }
    }
    std::printf("kill harness: %d runs, %d killed, %d ended by themselves (%d games played to the end), "
                "%d saves completed, %d kills in a save found its new file, %d faults, %.1f s of play; "
                "levels_played %s, levels_played_Ch2 %s at the last start\n",
                a.kills, killed, endedByThemselves, gamesFinished, saveLines, cutShort, faults,
                wallMs / 1000.0, test::shown(last.count("levels_played") ? last["levels_played"] : 0).c_str(),
                test::shown(last.count("levels_played_Ch2") ? last["levels_played_Ch2"] : 0).c_str());
    return faults ? 1 : 0;
}

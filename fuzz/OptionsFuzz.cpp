// The command line on any arguments (the input's lines, one argument each): parsing either runs
// the game with values inside their ranges or stops with an exit code, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Options.h"

using namespace gallop::app;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"gallop"};
    std::string current;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const OptionLimits limits{{"Home", "PlayScene", "RaceScene", "FreeRoam"}, 6, [](int chapter) {
                                  return chapter == 1 ? 20 : chapter == 2 ? 10 : 1;
                              }};
    // Help and refusals go to the terminal; a fuzzer's would fill it.
    static const bool quiet = [] {
        std::freopen("/dev/null", "w", stdout);
        return true;
    }();
    (void)quiet;
    Options opt;
    if (parseOptions(int(args.size()), argv.data(), opt, limits)) return 0;
    const bool inRange =
        opt.horse >= -1 && opt.horse < limits.horses && opt.quality >= -1 && opt.quality <= 2 &&
        (opt.frames == -1 || opt.frames >= 1) && opt.screenshotAt >= 0.f && opt.screenshotAt <= 86400.f &&
        (!opt.level || (opt.level->chapter >= 1 && opt.level->chapter <= 3 && opt.level->level >= 1 &&
                        opt.level->level <= limits.levelsIn(opt.level->chapter)));
    if (!inRange) std::abort();
    return 0;
}

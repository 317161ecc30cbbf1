// Every sound of the game by name, synthesized once on first use and kept for the run. Start-up
// hands the whole list to a worker thread (prewarm) so the first frames never wait for it; a
// sound asked for before the worker reaches it is made on the spot, once.
//
//   hoof  hoof_a  hoof_b  hoof_c  hoof_d  hoof_land    coin  click  whoosh  horse_breath
//   claps  final_claps  crowd_oh  oh_no                      music
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"

namespace gallop {

class Sounds {
public:
    using Recipe = std::function<Sound()>;

    // The sound of that name; null (and an error in the log) for a name nobody registered.
    static const Sound* get(const std::string& name);
    // Without waiting: the sound if made; null while the worker is still on it (ask again next
    // frame); made on the spot when no worker is running. Null for an unknown name, too.
    static const Sound* tryGet(const std::string& name);
    static bool has(const std::string& name);
    // Registers a recipe (the game may add its own); a name already taken keeps its first.
    // `seconds`, when known, lets a silent run time the sound without ever making it.
    static void add(std::string name, Recipe recipe, float seconds = -1.f);
    // How long the sound lasts, without making it when its length is known beforehand.
    static float duration(const std::string& name);
    static std::vector<std::string> names();

    // Synthesizes everything not yet made on a few worker threads of its own, once a process.
    // Nothing waits for them at exit.
    static void prewarm();
    // Until the workers are done (tests and the start-up figure).
    static void waitForPrewarm();
    // Whether the prewarm's workers are still at it, and the share of the sounds made so far.
    static bool prewarming();
    static float madeShare();
    // Seconds spent synthesizing so far, summed over all sounds (for the start-up figure).
    static double synthSeconds();
};

} // namespace gallop

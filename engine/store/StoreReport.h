// What a PrefStore tells its owner about the files behind it, so that the player can hear of a
// save that cannot be read or written. Technical only: the words the player sees are the game's.
#pragma once

#include <system_error>

namespace gallop {

struct StoreReport {
    enum class Kind {
        // open(): a copy on disk could not be read. It is left exactly as it was, the store runs
        // on the best copy that could be read, and every save is refused until the next open(),
        // since writing would put this session's values over progress it never saw.
        Unreadable,
        // save(): the folder would not take the save (full, read-only, failing). The values stay in
        // memory, the last completed save is left intact and every later save tries again. Only
        // the first failure of a run of them is reported.
        SaveFailed,
        // save(): a save completed after a run of failures.
        SaveWorksAgain,
    };

    Kind kind;
    // The system's reason, where there is one.
    std::error_code error;
};

} // namespace gallop

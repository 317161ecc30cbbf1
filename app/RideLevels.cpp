#include "app/RideLevels.h"

#include "content/records/ChapterLevels.h"
#include "game/ride/Chapters.h"

namespace gallop::app {

int levelsIn(int chapter) {
    if (!game::Chapters::exists(chapter)) return 0;
    // What the records hold now: the courses of the levels file (or its built-in stand-in) and the
    // races of the track.
    content::ChapterLevels::publish();
    const game::ChapterRecord& c = game::Chapters::of(chapter);
    // Free roam has no level list: each ride is the next, longer one.
    return c.progressKey ? c.levels : 1;
}

} // namespace gallop::app

#include "app/RideLevels.h"

#include "content/records/CourseBook.h"

namespace gallop::app {

namespace {
// The races the level panel and the bot lead to: the last one rides with every extra obstacle out.
constexpr int kRaces = 10;
} // namespace

int levelsIn(int chapter) {
    switch (chapter) {
    case 1:
        // The courses the show-jumping scene will ride: the levels file, or its built-in stand-in.
        return int(content::CourseBook::load().levels.size());
    case 2:
        return kRaces;
    case 3:
        return 1; // free roam has no level list: each ride is the next, longer one
    default:
        return 0;
    }
}

} // namespace gallop::app

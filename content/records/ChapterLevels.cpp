#include "content/records/ChapterLevels.h"

#include <algorithm>

#include "content/records/CourseBook.h"
#include "content/records/TrackPlan.h"
#include "game/ride/Chapters.h"

namespace gallop::content {

void ChapterLevels::publish() {
    publish(CourseBook::load(), TrackPlan::load());
}

void ChapterLevels::publish(const CourseBook& courses, const TrackPlan& track) {
    // More courses than the grid can hold would be refused whole; the first ones are still rideable.
    const int most = game::Chapters::mostLevels(1);
    game::Chapters::setLevels(1, std::min(int(courses.levels.size()), most));
    game::Chapters::setLevels(2, track.races);
}

} // namespace gallop::content

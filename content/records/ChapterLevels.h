// Tells the game how many levels each chapter's content holds, so that the level grids, the locks
// and the ride choice follow the records and not a number assumed in code: the courses of
// levels.json for show jumping, the races of racetrack.json for the lap race.
#pragma once

namespace gallop::content {

class CourseBook;
struct TrackPlan;

class ChapterLevels {
public:
    // Reads both records from the content folder.
    static void publish();
    static void publish(const CourseBook& courses, const TrackPlan& track);
};

} // namespace gallop::content

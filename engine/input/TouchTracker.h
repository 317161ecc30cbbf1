// The touches of one frame and how each moved since the last: a finger that goes down and up
// inside one frame still shows as Began first and as Ended in the next frame, so a quick tap is
// never lost between two frames.
#pragma once

#include <vector>

#include "engine/input/Input.h"

namespace gallop {

class TouchTracker {
public:
    // Retires touches that ended last frame; the rest go Stationary until they move again.
    void beginFrame();
    void press(int id, Vec2 position);
    void move(int id, Vec2 position);
    void release(int id, Vec2 position, bool cancelled = false);
    void clear();

    const std::vector<Touch>& touches() const { return touches_; }
    bool anyBegan() const;
    bool active(int id) const;

private:
    struct Pending {
        int id;
        TouchPhase phase;
    };
    Touch* find(int id);

    std::vector<Touch> touches_;    // ordered by id
    std::vector<Pending> endLater_; // ends of touches that began in the same frame
};

} // namespace gallop

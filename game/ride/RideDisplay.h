// What a ride asks of the heads-up display: the readouts, the result panels, and the banners and
// riding controls it shows or hides when a ride ends. The display component implements this beside
// Component; the ride finds it by type, and runs without one.
#pragma once

namespace gallop {
class Entity;
}

namespace gallop::game {

class RideDisplay {
public:
    virtual ~RideDisplay() = default;

    virtual void UpdateInfo(int cash, int penalties, int hurdles, int time) = 0;
    virtual void ShowLevelFailedUI() = 0;
    virtual void ShowLevelCompleteUI() = 0;
    // The win and fail banners and the riding controls; null when the display has none.
    virtual Entity* winImage() const = 0;
    virtual Entity* failImage() const = 0;
    virtual Entity* ridingButtons() const = 0;

    // The display of the running scenes, or null while there is none.
    static RideDisplay* find();
};

} // namespace gallop::game

// Game time (scaled; stands still at scale 0) and real time, as seen by the frame being run.
#pragma once

#include <cstdint>

namespace gallop {

class Time {
public:
    static constexpr float fixedStep = 0.02f;
    static constexpr int maxFixedStepsPerFrame = 5; // a slow frame drops time instead of spiralling

    static float delta() { return delta_; }
    static float unscaledDelta() { return unscaledDelta_; }
    static double now() { return now_; }
    static double realNow() { return realNow_; }
    static float scale() { return scale_; }
    static void setScale(float s) { scale_ = s < 0 ? 0 : s; }
    static uint64_t frameCount() { return frame_; }
    static bool inFixedStep() { return inFixed_; }

    // Driven by the frame loop only.
    static void beginFrame(float realDelta);
    static void beginFixed();
    static void endFixed();
    static void reset();

private:
    static inline float delta_ = 0;
    static inline float frameDelta_ = 0;
    static inline float unscaledDelta_ = 0;
    static inline double now_ = 0;
    static inline double realNow_ = 0;
    static inline float scale_ = 1;
    static inline uint64_t frame_ = 0;
    static inline bool inFixed_ = false;
};

} // namespace gallop

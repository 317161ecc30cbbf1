/*
 * Advances the scaled and real clocks each frame and switches the delta during fixed steps.
 */
#include "engine/core/Time.h"

namespace gallop {

void Time::beginFrame(float realDelta) {
    ++frame_;
    unscaledDelta_ = realDelta;
    realNow_ += realDelta;
    frameDelta_ = realDelta * scale_;
    delta_ = frameDelta_;
    now_ += frameDelta_;
}

void Time::beginFixed() {
    inFixed_ = true;
    delta_ = fixedStep;
}

void Time::endFixed() {
    inFixed_ = false;
    // Code after the fixed steps sees the frame's own scaled delta again.
    delta_ = frameDelta_;
}

void Time::reset() {
    delta_ = frameDelta_ = unscaledDelta_ = 0;
    now_ = realNow_ = 0;
    scale_ = 1;
    frame_ = 0;
    inFixed_ = false;
}

} // namespace gallop

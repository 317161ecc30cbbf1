/*
 * Mixes a fixed set of voices into a float buffer against a running count of output frames.
 * place() fills a voice and stamps it with a new serial; heard() marks it for one buffer; mix()
 * notices the unseen serial, lets begin() work out the wait or lateness, then adds the samples.
 * When a one-shot runs out, mix() publishes its serial, which finished() compares with the current
 * one.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>

namespace gallop {

VoiceMixer::VoiceMixer(int framesPerSecond) : rate_(framesPerSecond) {}

void VoiceMixer::reset() {
    for (Voice& v : voices_) {
        v.samples = nullptr;
        v.frames = 0;
        // Equal serials leave nothing for mix() to begin. The counter serial_ itself runs on, so
        // later placements still get fresh numbers.
        v.serial = v.seen = 0;
        v.heard = v.done = false;
        v.ended.store(0);
        v.atOnce.store(false);
    }
    position_ = 0;
    late_.store(0);
    trimmed_.store(0);
}

void VoiceMixer::place(int voice, const int16_t* samples, size_t frames, bool loop, float left, float right,
                       Start start) {
    if (voice < 0 || voice >= kVoices) return;
    Voice& v = voices_[size_t(voice)];
    v.samples = samples;
    // Zero frames make mix() break out before it reads through a null pointer.
    v.frames = samples ? frames : 0;
    v.loop = loop;
    v.start = start;
    // The new serial restarts a reused voice and at once makes finished() false for it, since the
    // recorded end belongs to the earlier placement.
    v.serial = ++serial_;
    v.left.store(left);
    v.right.store(right);
    v.atOnce.store(false);
}

void VoiceMixer::setGains(int voice, float left, float right) {
    if (voice < 0 || voice >= kVoices) return;
    voices_[size_t(voice)].left.store(left);
    voices_[size_t(voice)].right.store(right);
}

void VoiceMixer::hold(int voice) {
    if (voice >= 0 && voice < kVoices) voices_[size_t(voice)].atOnce.store(true);
}

bool VoiceMixer::finished(int voice) const {
    if (voice < 0 || voice >= kVoices) return true;
    const Voice& v = voices_[size_t(voice)];
    // Serial 0 means never placed since the last reset; without that test it would match the
    // initial ended value of 0.
    return v.serial != 0 && v.ended.load(std::memory_order_acquire) == v.serial;
}

void VoiceMixer::heard(int voice) {
    if (voice >= 0 && voice < kVoices) voices_[size_t(voice)].heard = true;
}

// The first buffer a voice is mixed in: how long it waits, or how late it is.
void VoiceMixer::begin(Voice& v) {
    v.seen = v.serial;
    v.head = 0;
    v.wait = 0;
    v.done = false;
    // Starts at the placed gains, so there is no ramp from whatever the voice last played.
    v.appliedLeft = v.left.load();
    v.appliedRight = v.right.load();
    if (v.start.at == kAtOnce || v.atOnce.load()) return;
    const int64_t wait = v.start.at - int64_t(position_);
    if (wait >= 0) {
        v.wait = wait;
        return;
    }
    const int64_t late = -wait;
    // At 48000 frames a second the grace is 2400 frames. A voice without trimLate starts whole
    // however late it is.
    if (!v.start.trimLate || late <= int64_t(kLateGraceSeconds * rate_)) {
        late_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // Where it would be by now had it started on time.
    trimmed_.fetch_add(1, std::memory_order_relaxed);
    // 3000 frames late starts at sample frame 3000; a loop of 800 wraps that to 600. A one-shot
    // shorter than its lateness is marked done in this same buffer, unheard.
    v.head = size_t(late);
    if (v.loop && v.frames > 0) v.head %= v.frames;
}

void VoiceMixer::mix(float* out, size_t frames) {
    constexpr float kScale = 1.f / 32768.f;
    for (Voice& v : voices_) {
        if (!v.heard) continue;
        // The mark lasts one buffer. A voice not marked again keeps its head and remaining wait
        // where they are.
        v.heard = false;
        if (v.seen != v.serial) begin(v);
        if (v.done) continue;
        const float toLeft = v.left.load(), toRight = v.right.load();
        const float stepLeft = (toLeft - v.appliedLeft) / float(frames);
        const float stepRight = (toRight - v.appliedRight) / float(frames);
        size_t i = 0;
        if (v.wait > 0) {
            // With position 1000, a start at 1700 and buffers of 512, the first buffer skips 512
            // and the next 188, so the first sample lands on 1700.
            const size_t skip = size_t(std::min<int64_t>(v.wait, int64_t(frames)));
            v.wait -= int64_t(skip);
            // The ramp advances through the silence too, so it still reaches the target at the
            // buffer's end.
            v.appliedLeft += stepLeft * float(skip);
            v.appliedRight += stepRight * float(skip);
            i = skip;
        }
        for (; i < frames; ++i) {
            if (v.head >= v.frames) {
                if (!v.loop || v.frames == 0) break;
                v.head = 0;
            }
            v.appliedLeft += stepLeft;
            v.appliedRight += stepRight;
            const int16_t* in = v.samples + 2 * v.head++;
            out[2 * i] += float(in[0]) * kScale * v.appliedLeft;
            out[2 * i + 1] += float(in[1]) * kScale * v.appliedRight;
        }
        // Lands on the exact target, removing rounding error and any ramp left over when the
        // samples ran out early.
        v.appliedLeft = toLeft;
        v.appliedRight = toRight;
        if (!v.loop && v.head >= v.frames) {
            v.done = true;
            v.ended.store(v.serial, std::memory_order_release);
        }
    }
    // Advances even when no voice was heard, because start frames are measured against this count.
    position_ += frames;
}

} // namespace gallop

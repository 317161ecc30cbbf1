// The mixer's voices on the output's timeline: each starts at the frame it was placed at, however
// the device cuts the stream into buffers and whichever buffer first mixes it; a late one starts
// at once when it is only a little late and is trimmed when it is later; a held one starts whole
// when heard again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace gallop {
namespace {

constexpr int kRate = 44100;
const long kGrace = long(VoiceMixer::kLateGraceSeconds * kRate);

// A clip whose frame i holds the value i + 1 in both ears, so the output says which frame of it
// played where.
std::vector<int16_t> ramp(size_t frames) {
    std::vector<int16_t> s(2 * frames);
    for (size_t i = 0; i < frames; ++i) s[2 * i] = s[2 * i + 1] = int16_t(i + 1);
    return s;
}
// The output, frame by frame, back in clip units (left ear).
struct Output {
    std::vector<float> left, right;
    long firstSound() const {
        for (size_t i = 0; i < left.size(); ++i)
            if (left[i] != 0.f) return long(i);
        return -1;
    }
    int at(long frame) const {
        return int(left[size_t(frame)] * 32768.f + (left[size_t(frame)] > 0 ? 0.5f : -0.5f));
    }
};
// Mixes a buffer of FRAMES with the listed voices heard.
void mixBuffer(VoiceMixer& m, Output& out, size_t frames, std::initializer_list<int> heard) {
    for (int v : heard) m.heard(v);
    std::vector<float> buf(2 * frames, 0.f);
    m.mix(buf.data(), frames);
    for (size_t i = 0; i < frames; ++i) {
        out.left.push_back(buf[2 * i]);
        out.right.push_back(buf[2 * i + 1]);
    }
}

struct Placement {
    const char* what;
    std::vector<size_t> buffers; // the device's buffer sizes, in order
    size_t placedAfter;          // buffers already mixed when the voice is placed
    int64_t at;
};

TEST(VoiceMixerTest, AVoiceStartsAtItsFrameHoweverTheBuffersFall) {
    const std::vector<int16_t> clip = ramp(300);
    const Placement cases[] = {
        {"inside the first buffer", {1024, 1024}, 0, 500},
        {"across a buffer's end", {1024, 1024, 1024}, 0, 1000},
        {"three buffers ahead", {1024, 1024, 1024, 1024}, 0, 3100},
        {"placed after two buffers went out", {1024, 1024, 1024, 1024}, 2, 2500},
        {"ragged buffers", {333, 512, 97, 1024, 700, 1024}, 1, 1500},
        {"at a buffer's first frame", {512, 512, 512}, 1, 1024},
    };
    for (const Placement& c : cases) {
        VoiceMixer m(kRate);
        Output out;
        for (size_t b = 0; b < c.buffers.size(); ++b) {
            if (b == c.placedAfter) m.place(3, clip.data(), 300, false, 1.f, 1.f, {c.at, true});
            mixBuffer(m, out, c.buffers[b],
                      b >= c.placedAfter ? std::initializer_list<int>{3} : std::initializer_list<int>{});
        }
        EXPECT_EQ(out.firstSound(), c.at) << c.what;
        EXPECT_EQ(out.at(c.at), 1) << c.what << ": from its first frame";
        EXPECT_EQ(out.at(c.at + 299), 300) << c.what << ": to its last";
        EXPECT_EQ(out.left[size_t(c.at + 300)], 0.f) << c.what << ": and no further";
        EXPECT_TRUE(m.finished(3)) << c.what;
        EXPECT_EQ(m.lateStarts() + m.trimmedStarts(), 0u) << c.what;
    }
}

TEST(VoiceMixerTest, TwoHoovesOfOneBeatSoundTogetherThoughFirstMixedInDifferentBuffers) {
    const std::vector<int16_t> clip = ramp(200);
    VoiceMixer m(kRate);
    Output out;
    // Both due at frame 2600; the second reaches the mixer only after a buffer has gone out.
    m.place(0, clip.data(), 200, false, 1.f, 1.f, {2600, true});
    mixBuffer(m, out, 1024, {0});
    m.place(1, clip.data(), 200, false, 1.f, 1.f, {2600, true});
    for (int b = 0; b < 3; ++b) mixBuffer(m, out, 1024, {0, 1});
    EXPECT_EQ(out.firstSound(), 2600);
    EXPECT_EQ(out.at(2600), 2);       // both first frames at once
    EXPECT_EQ(out.at(2600 + 10), 22); // and in step after
}

struct Late {
    const char* what;
    long late; // frames past the voice's start when it is first mixed
    bool trimLate;
    int firstValue; // what its first output frame holds
    bool trimmed;
};

TEST(VoiceMixerTest, ALateVoiceStartsAtOnceOrIsTrimmed) {
    const std::vector<int16_t> clip = ramp(8000);
    const Late cases[] = {
        {"a little late", 200, true, 1, false},
        {"just within the grace", kGrace, true, 1, false},
        {"later than the grace: trimmed", kGrace + 500, true, int(kGrace + 500) + 1, true},
        {"late but asked for as soon as may be", 3000, false, 1, false},
    };
    for (const Late& c : cases) {
        VoiceMixer m(kRate);
        Output out;
        for (int b = 0; b < 4; ++b) mixBuffer(m, out, 1024, {});
        m.place(5, clip.data(), 8000, false, 1.f, 1.f, {4096 - c.late, c.trimLate});
        mixBuffer(m, out, 1024, {5});
        EXPECT_EQ(out.firstSound(), 4096) << c.what << ": at the next buffer's first frame";
        EXPECT_EQ(out.at(4096), c.firstValue) << c.what;
        EXPECT_EQ(m.trimmedStarts(), c.trimmed ? 1u : 0u) << c.what;
        EXPECT_EQ(m.lateStarts(), c.trimmed ? 0u : 1u) << c.what;
    }
    // A one-shot later than its own length is over before it starts.
    VoiceMixer m(kRate);
    Output out;
    for (int b = 0; b < 8; ++b) mixBuffer(m, out, 1024, {});
    m.place(2, clip.data(), 300, false, 1.f, 1.f, {100, true});
    mixBuffer(m, out, 1024, {2});
    EXPECT_EQ(out.firstSound(), -1);
    EXPECT_TRUE(m.finished(2));
}

TEST(VoiceMixerTest, AHeldVoiceStartsWholeWhenHeardAndWaitsOnlyWhileHeard) {
    const std::vector<int16_t> clip = ramp(500);
    VoiceMixer m(kRate);
    Output out;
    m.place(4, clip.data(), 500, false, 1.f, 1.f, {600, true});
    m.hold(4); // paused before it began
    for (int b = 0; b < 5; ++b) mixBuffer(m, out, 1024, {});
    EXPECT_FALSE(m.finished(4));
    mixBuffer(m, out, 1024, {4});
    EXPECT_EQ(out.firstSound(), 5 * 1024);
    EXPECT_EQ(out.at(5 * 1024), 1);
    EXPECT_EQ(m.lateStarts() + m.trimmedStarts(), 0u);

    // Held part-way through, it carries on from where it was.
    VoiceMixer n(kRate);
    Output o;
    n.place(1, clip.data(), 500, false, 1.f, 1.f, {VoiceMixer::kAtOnce, false});
    mixBuffer(n, o, 200, {1});
    mixBuffer(n, o, 200, {});
    mixBuffer(n, o, 200, {1});
    EXPECT_EQ(o.at(199), 200);
    EXPECT_EQ(o.left[300], 0.f);
    EXPECT_EQ(o.at(400), 201);
}

TEST(VoiceMixerTest, LoopsPlayOnGainsRampAndANewVoiceReplacesTheOld) {
    const std::vector<int16_t> clip = ramp(100);
    VoiceMixer m(kRate);
    Output out;
    m.place(0, clip.data(), 100, true, 1.f, 0.5f, {VoiceMixer::kAtOnce, false});
    mixBuffer(m, out, 256, {0});
    EXPECT_EQ(out.at(0), 1);
    EXPECT_EQ(out.at(100), 1) << "round again";
    EXPECT_EQ(out.at(255), 56);
    EXPECT_NEAR(out.right[99] * 32768.f, 50.f, 0.01f) << "each ear at its own gain";
    EXPECT_FALSE(m.finished(0));
    // Turned down to nothing over one buffer: no step, no sound after it.
    m.setGains(0, 0.f, 0.f);
    mixBuffer(m, out, 256, {0});
    EXPECT_GT(out.left[256], 0.f);
    EXPECT_LT(out.left[256 + 200], out.left[256 + 100]);
    mixBuffer(m, out, 256, {0});
    EXPECT_EQ(out.left[512 + 10], 0.f);
    // Another voice on the channel starts from its own first frame.
    m.place(0, clip.data(), 100, false, 1.f, 1.f, {768 + 50, true});
    mixBuffer(m, out, 256, {0});
    EXPECT_EQ(out.at(768 + 50), 1);
    EXPECT_EQ(out.left[768 + 49], 0.f);
}

} // namespace
} // namespace gallop

// A keyframe clip over a transform hierarchy: tracks of position, rotation, scale and the active
// flag, each addressed by a child path from the animated entity, sampled between keys (linear,
// spherical for rotations, stepped for the flag), looped or clamped, with optional events that
// call a method by name when playback passes their time. Built by hand or sampled from a
// function, as the procedural gaits are.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace gallop {

class Transform;

enum class WrapMode { Loop, Clamp };
enum class TrackTarget { Position, Rotation, Scale, Active };

struct Track {
    std::string path; // '/'-separated names below the animated entity; empty for the entity itself
    TrackTarget target = TrackTarget::Position;
    std::vector<float> times; // ascending, one per key
    std::vector<Vec4> values; // xyz of a vector; xyzw of a quaternion; x > 0.5 for "active"

    // The track's value at a time inside the clip (already wrapped).
    Vec4 sample(float time) const;
};

struct ClipEvent {
    float time;
    std::string method;
    Value arg;
};

class Clip {
public:
    explicit Clip(std::string name = {}, WrapMode wrap = WrapMode::Loop);

    const std::string& name() const { return name_; }
    WrapMode wrap() const { return wrap_; }
    void setWrap(WrapMode w) { wrap_ = w; }
    // The clip's length: set explicitly, or else the time of its last key or event.
    float length() const;
    Clip& setLength(float seconds);

    // Keys; a second key at the same time on the same track replaces the first.
    Clip& position(std::string_view path, float time, Vec3 value);
    Clip& rotation(std::string_view path, float time, Quat value);
    Clip& euler(std::string_view path, float time, Vec3 degrees);
    Clip& scale(std::string_view path, float time, Vec3 value);
    Clip& active(std::string_view path, float time, bool on);
    Clip& event(float time, std::string method, Value arg = {});

    // Keys sampled from a function of time at `count` + 1 even steps over [0, length] (set the
    // length first), so a looping curve closes on itself.
    Clip& positionCurve(std::string_view path, int count, const std::function<Vec3(float)>& fn);
    Clip& rotationCurve(std::string_view path, int count, const std::function<Quat(float)>& fn);
    Clip& scaleCurve(std::string_view path, int count, const std::function<Vec3(float)>& fn);

    // A playback time mapped into [0, length] by the clip's wrap mode (or the one given).
    float wrapTime(float time) const { return wrapTime(time, wrap_ == WrapMode::Loop); }
    float wrapTime(float time, bool loop) const;

    const std::vector<Track>& tracks() const { return tracks_; }
    const Track* findTrack(std::string_view path, TrackTarget target) const;
    const std::vector<ClipEvent>& events() const { return events_; }
    // Events passed when playback moves from `from` to `to` (unwrapped playback times, from < to):
    // those in (from, to], every lap of a loop counted.
    void eventsPassed(float from, float to, bool loop, const std::function<void(const ClipEvent&)>& fn) const;

    // Poses the hierarchy under `root` at a playback time, without blending (tools and tests).
    void apply(Transform& root, float time) const;

private:
    Track& track(std::string_view path, TrackTarget target);
    Clip& key(std::string_view path, TrackTarget target, float time, Vec4 value);
    Clip& curve(std::string_view path, TrackTarget target, int count, const std::function<Vec4(float)>& fn);

    std::string name_;
    WrapMode wrap_;
    float length_ = -1.f;
    std::vector<Track> tracks_;
    std::vector<ClipEvent> events_; // ascending by time
};

// Applies one sampled value to a transform (or its entity's active flag).
void applyTrackValue(Transform& t, TrackTarget target, const Vec4& v);
// The value a transform has now, in a track's form: the rest pose that blending falls back to.
Vec4 readTrackValue(const Transform& t, TrackTarget target);

} // namespace gallop

/*
 * Stores animation as keyed tracks, one per path and property, plus timed events, and samples them
 * at a given time. The builder methods all end in key or event, which keep the lists sorted by
 * time; sampling, length and event firing depend on that order. Values of all kinds travel as
 * Vec4, and applyTrackValue and readTrackValue convert between that form and a transform. An
 * animator samples tracks and blends them itself, while apply poses a hierarchy directly from one
 * clip.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace gallop {
namespace {

// Rotations are stored as x, y, z, w, but the quaternion constructor takes w first; this pair of
// helpers is where the order changes.
Vec4 fromQuat(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat toQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}

} // namespace

// Before the first key and after the last one the end value is held. Times must be ascending and
// as many as the values, which key ensures.
Vec4 Track::sample(float time) const {
    if (times.empty()) return Vec4(0.f);
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    // The last key at or before the time. With keys at 0, 1 and 2, time 1.5 gives index 1 and u =
    // 0.5. The two returns above guarantee that a next key exists.
    size_t i = size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    // On and off can't be mixed, so the earlier key holds until the next one is reached.
    if (target == TrackTarget::Active) return values[i];
    float span = times[i + 1] - times[i];
    float u = span > 0.f ? (time - times[i]) / span : 1.f;
    if (target == TrackTarget::Rotation)
        return fromQuat(glm::slerp(toQuat(values[i]), toQuat(values[i + 1]), u)); // takes the short way
    return glm::mix(values[i], values[i + 1], u);
}

Clip::Clip(std::string name, WrapMode wrap) : name_(std::move(name)), wrap_(wrap) {}

// A length that was set wins, even if keys lie beyond it. Otherwise the clip ends at its latest
// key or event, and grows as more are added.
float Clip::length() const {
    if (length_ >= 0.f) return length_;
    float end = 0.f;
    for (const Track& t : tracks_)
        if (!t.times.empty()) end = std::max(end, t.times.back());
    if (!events_.empty()) end = std::max(end, events_.back().time);
    return end;
}

Clip& Clip::setLength(float seconds) {
    // Written as a negation so that NaN is refused as well as negative numbers.
    if (!(seconds >= 0.f)) {
        Log::error("clip ", name_, ": length ", seconds, " is not a time; ignored");
        return *this;
    }
    length_ = seconds;
    return *this;
}

// Finds or creates the track. The reference is good only until another track is added, as the
// vector may move.
Track& Clip::track(std::string_view path, TrackTarget target) {
    for (Track& t : tracks_)
        if (t.path == path && t.target == target) return t;
    tracks_.push_back(Track{std::string(path), target, {}, {}});
    return tracks_.back();
}

const Track* Clip::findTrack(std::string_view path, TrackTarget target) const {
    for (const Track& t : tracks_)
        if (t.path == path && t.target == target) return &t;
    return nullptr;
}

// Keys may come in any order; each is inserted in its place. A key at exactly the same time
// replaces the old value, so a track has no two keys at one time.
Clip& Clip::key(std::string_view path, TrackTarget target, float time, Vec4 value) {
    if (!std::isfinite(time) || time < 0.f) {
        Log::error("clip ", name_, ": key at time ", time, " on '", path, "' ignored");
        return *this;
    }
    Track& t = track(path, target);
    auto at = std::lower_bound(t.times.begin(), t.times.end(), time);
    // Taken as an index because inserting into times invalidates the iterator, and values needs
    // the same place.
    size_t i = size_t(at - t.times.begin());
    if (at != t.times.end() && *at == time) {
        t.values[i] = value;
    } else {
        t.times.insert(at, time);
        t.values.insert(t.values.begin() + std::ptrdiff_t(i), value);
    }
    return *this;
}

Clip& Clip::position(std::string_view path, float time, Vec3 v) {
    return key(path, TrackTarget::Position, time, Vec4(v, 0.f));
}
Clip& Clip::rotation(std::string_view path, float time, Quat q) {
    // Normalised on the way in, since the slerp in sample expects unit quaternions.
    return key(path, TrackTarget::Rotation, time, fromQuat(glm::normalize(q)));
}
Clip& Clip::euler(std::string_view path, float time, Vec3 degrees) {
    return rotation(path, time, eulerDegrees(degrees));
}
Clip& Clip::scale(std::string_view path, float time, Vec3 v) {
    return key(path, TrackTarget::Scale, time, Vec4(v, 0.f));
}
Clip& Clip::active(std::string_view path, float time, bool on) {
    return key(path, TrackTarget::Active, time, Vec4(on ? 1.f : 0.f));
}

Clip& Clip::event(float time, std::string method, Value arg) {
    if (!std::isfinite(time) || time < 0.f || method.empty()) {
        Log::error("clip ", name_, ": event '", method, "' at ", time, " ignored");
        return *this;
    }
    // The upper bound puts an event after others of the same time, so they fire in the order they
    // were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const ClipEvent& e) { return t < e.time; });
    events_.insert(at, ClipEvent{time, std::move(method), std::move(arg)});
    return *this;
}

// Samples fn at even steps over the clip's length, which must therefore be known first, from
// setLength or earlier keys. Both ends get a key: length 2 with count 4 gives five, at 0, 0.5, 1,
// 1.5 and 2.
Clip& Clip::curve(std::string_view path, TrackTarget target, int count,
                  const std::function<Vec4(float)>& fn) {
    float len = length();
    if (count < 1 || len <= 0.f) {
        Log::error("clip ", name_, ": a curve needs a length and at least one step");
        return *this;
    }
    for (int i = 0; i <= count; ++i) {
        float t = len * float(i) / float(count);
        key(path, target, t, fn(t));
    }
    return *this;
}

Clip& Clip::positionCurve(std::string_view path, int count, const std::function<Vec3(float)>& fn) {
    return curve(path, TrackTarget::Position, count, [&](float t) { return Vec4(fn(t), 0.f); });
}
Clip& Clip::rotationCurve(std::string_view path, int count, const std::function<Quat(float)>& fn) {
    // Carries the previous key's rotation from call to call, which works because curve calls the
    // function in ascending time and finishes before this returns.
    Quat last(1, 0, 0, 0);
    return curve(path, TrackTarget::Rotation, count, [&](float t) {
        // Keep neighbours in one hemisphere so interpolation never swings the long way round.
        Quat q = glm::normalize(fn(t));
        if (glm::dot(q, last) < 0.f) q = -q;
        last = q;
        return fromQuat(q);
    });
}
Clip& Clip::scaleCurve(std::string_view path, int count, const std::function<Vec3(float)>& fn) {
    return curve(path, TrackTarget::Scale, count, [&](float t) { return Vec4(fn(t), 0.f); });
}

float Clip::wrapTime(float time, bool loop) const {
    float len = length();
    if (len <= 0.f) return 0.f;
    if (!loop) return std::clamp(time, 0.f, len);
    float t = std::fmod(time, len);
    // fmod keeps the sign, so a negative time is moved up by one lap: -0.5 in a 2 second clip
    // becomes 1.5. A time of exactly 2 wraps to 0.
    return t < 0.f ? t + len : t;
}

// Covers times after from and up to and including to, so steps that follow one another don't fire
// an event twice. Times are unwrapped, and a step that stands still or runs backwards fires
// nothing.
void Clip::eventsPassed(float from, float to, bool loop,
                        const std::function<void(const ClipEvent&)>& fn) const {
    if (events_.empty() || !(to > from)) return;
    float len = length();
    if (!loop || len <= 0.f) {
        for (const ClipEvent& e : events_)
            if (e.time > from && e.time <= to) fn(e);
        return;
    }
    // Walk the laps the step covers; a huge step (a stall) fires each event at most once a lap
    // and at most a few laps, rather than flooding.
    float lap = std::floor(from / len);
    for (int laps = 0; laps < 4 && lap * len < to; ++laps, lap += 1.f) {
        float base = lap * len;
        for (const ClipEvent& e : events_) {
            // The event's time within this lap. For a 1 second clip with an event at 0.2, a step
            // from 0.9 to 1.3 misses it in lap 0 but fires it in lap 1, at 1.2.
            float t = base + e.time;
            if (t > from && t <= to) fn(e);
        }
    }
}

void applyTrackValue(Transform& t, TrackTarget target, const Vec4& v) {
    switch (target) {
    case TrackTarget::Position:
        t.setLocalPosition(Vec3(v));
        break;
    case TrackTarget::Rotation:
        // A weighted mix of quaternions needn't have unit length, so it is normalised before use.
        t.setLocalRotation(glm::normalize(toQuat(v)));
        break;
    case TrackTarget::Scale:
        t.setLocalScale(Vec3(v));
        break;
    case TrackTarget::Active: {
        bool on = v.x > 0.5f;
        // setActive is called only on a real change, not every frame the track is applied.
        if (t.entity().activeSelf() != on) t.entity().setActive(on);
        break;
    }
    }
}

// The reverse of applyTrackValue, with the same layout, so a value read here can be written back
// as it is.
Vec4 readTrackValue(const Transform& t, TrackTarget target) {
    switch (target) {
    case TrackTarget::Position:
        return Vec4(t.localPosition(), 0.f);
    case TrackTarget::Rotation:
        return fromQuat(t.localRotation());
    case TrackTarget::Scale:
        return Vec4(t.localScale(), 0.f);
    case TrackTarget::Active:
        return Vec4(t.entity().activeSelf() ? 1.f : 0.f);
    }
    return Vec4(0.f);
}

// Writes the clip at full strength, without blending or a return to rest. Paths that aren't found
// are passed over silently, unlike in the animator, which logs them.
void Clip::apply(Transform& root, float time) const {
    float t = wrapTime(time);
    for (const Track& track : tracks_) {
        Transform* target = track.path.empty() ? &root : root.find(track.path);
        if (!target) continue;
        applyTrackValue(*target, track.target, track.sample(t));
    }
}

} // namespace gallop

/*
 * Plays named states as a stack of weighted layers, the last being the current state and the
 * earlier ones fading out. Each frame advance starts the default state if nothing plays, tests the
 * transitions, moves the fade and the layer times on, writes the blended pose and only then fires
 * clip events. Entering a state binds its clip's tracks to parts of the hierarchy; states that
 * animate the same property of a part share one binding, which is what lets them blend. states_
 * and trackSlots_ run in parallel and must grow together.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"

namespace gallop {

namespace {
constexpr size_t kMaxLayers = 4; // fades interrupted again and again drop their oldest share
}

// Copies the setup and the parameters, but no layers or fade, so the copy starts afresh.
// trackSlots_ gets one empty list per state to keep the two vectors the same length.
Animator::Animator(const Animator& o)
    : Component(o), speed(o.speed), defaultState(o.defaultState), unscaledTime(o.unscaledTime),
      states_(o.states_), trackSlots_(o.states_.size()), transitions_(o.transitions_), params_(o.params_) {
    // Bindings point into the original's hierarchy; a copy binds its own when it first plays.
}

// A known name replaces that state in place, so indices held by layers stay valid; its slots are
// cleared because they described the old clip's tracks. A null clip is logged but still stored,
// and the playback code tests for it. The returned reference holds only until another state is
// added, as the vector may move.
AnimatorState& Animator::addState(std::string name, std::shared_ptr<const Clip> clip, float stateSpeed,
                                  bool loop) {
    if (!clip) Log::error("animator on ", entity().name(), ": state '", name, "' has no clip");
    if (int i = findState(name); i >= 0) {
        states_[size_t(i)] = AnimatorState{std::move(name), std::move(clip), stateSpeed, loop};
        trackSlots_[size_t(i)].clear();
        return states_[size_t(i)];
    }
    states_.push_back(AnimatorState{std::move(name), std::move(clip), stateSpeed, loop});
    trackSlots_.emplace_back();
    return states_.back();
}

// An unknown target is logged but kept, and works if the state is added later, since names are
// looked up when a transition fires. The order of adding is the order of priority.
void Animator::addTransition(AnimatorTransition t) {
    if (findState(t.to) < 0)
        Log::error("animator on ", entity().name(), ": transition to unknown state '", t.to, "'");
    transitions_.push_back(std::move(t));
}

int Animator::findState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

bool Animator::hasState(const std::string& name) const {
    return findState(name) >= 0;
}

// A parameter that was never set reads as 0, which also means false, and isn't reported.
float Animator::param(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0.f : it->second;
}

// Fills the state's list of binding indices, one per track. Indices are stored rather than
// pointers because bindings_ may move as it grows. If walk and trot both rotate the same leg, the
// second to be entered finds the first one's binding and reuses it.
void Animator::bindState(size_t s) {
    const AnimatorState& st = states_[s];
    if (!st.clip) return;
    std::vector<int>& slots = trackSlots_[s];
    const auto& tracks = st.clip->tracks();
    slots.resize(tracks.size(), -1);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Track& tr = tracks[i];
        if (slots[i] < 0) {
            auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
                return b.path == tr.path && b.target == tr.target;
            });
            if (it == bindings_.end()) {
                bindings_.push_back(Binding{tr.path, tr.target, {}, Vec4(0.f)});
                it = bindings_.end() - 1;
            }
            slots[i] = int(it - bindings_.begin());
        }
        Binding& b = bindings_[size_t(slots[i])];
        if (b.entity) continue;
        // Retried on each entry into the state: a part may be built after its animator.
        Transform* t = tr.path.empty() ? &transform() : transform().find(tr.path);
        if (!t) {
            Log::error("animator on ", entity().name(), ": clip '", st.clip->name(), "' animates '", tr.path,
                       "', which is not there");
            continue;
        }
        b.entity = &t->entity();
        // Taken when the part is first found, before this binding has written to it, so rest is
        // the pose as built and not a frame of some clip.
        b.rest = readTrackValue(*t, tr.target);
    }
    // The blender is addressed by binding index, so it must be as long as bindings_ before the
    // next pose.
    blender_.resize(bindings_.size());
}

// Replaces all layers with one at full weight, which also ends a running fade. The start time is
// given in laps: 0.5 of a 2 second clip starts at 1 second. An unknown state changes nothing.
void Animator::playPlain(const std::string& state, float normalizedTime) {
    int s = findState(state);
    if (s < 0) {
        Log::error("animator on ", entity().name(), ": no state '", state, "'");
        return;
    }
    bindState(size_t(s));
    const AnimatorState& st = states_[size_t(s)];
    float len = st.clip ? st.clip->length() : 0.f;
    layers_.assign(1, Layer{s, normalizedTime * len, 1.f, 1.f});
    fadeDuration_ = fadeElapsed_ = 0.f;
}

void Animator::play(const std::string& state, float normalizedTime) {
    playPlain(state, normalizedTime);
}

void Animator::crossFade(const std::string& state, float seconds) {
    // Without a duration or anything to fade from, this is a plain switch, which starts the state
    // from its beginning.
    if (seconds <= 0.f || layers_.empty()) return play(state);
    int s = findState(state);
    if (s < 0) {
        Log::error("animator on ", entity().name(), ": no state '", state, "'");
        return;
    }
    if (layers_.size() == 1 && layers_.back().state == s) return; // already there
    bindState(size_t(s));
    // An interrupted fade goes on from the mix on screen. With A at 0.6 and B at 0.4 when C comes
    // in, halfway through they hold 0.3 and 0.2 and C holds 0.5, so the sum stays 1 and nothing
    // jumps.
    for (Layer& l : layers_) l.fadeStart = l.weight;
    layers_.push_back(Layer{s, 0.f, 0.f, 0.f});
    if (layers_.size() > kMaxLayers) layers_.erase(layers_.begin());
    fadeDuration_ = seconds;
    fadeElapsed_ = 0.f;
}

void Animator::stop() {
    layers_.clear();
}

// Returns a reference into states_, or to a lasting empty string when nothing plays.
const std::string& Animator::currentState() const {
    static const std::string none;
    return layers_.empty() ? none : states_[size_t(layers_.back().state)].name;
}

float Animator::stateTime() const {
    return layers_.empty() ? 0.f : layers_.back().time;
}

float Animator::normalizedTime() const {
    if (layers_.empty()) return 0.f;
    const AnimatorState& st = states_[size_t(layers_.back().state)];
    float len = st.clip ? st.clip->length() : 0.f;
    // Not wrapped: 5 seconds into a 2 second clip gives 2.5. A clip without length stays at 0.
    return len > 0.f ? layers_.back().time / len : 0.f;
}

// Summed, because one state can be on several layers when it is re-entered before its earlier
// share has faded out.
float Animator::stateWeight(const std::string& state) const {
    int s = findState(state);
    float w = 0.f;
    for (const Layer& l : layers_)
        if (l.state == s) w += l.weight;
    return w;
}

bool Animator::holds(const AnimatorCondition& c) const {
    float v = param(c.parameter);
    switch (c.test) {
    case Condition::Greater:
        return v > c.threshold;
    case Condition::Less:
        return v < c.threshold;
    case Condition::Equals:
        // An exact comparison, which suits bools and small integers stored as floats.
        return v == c.threshold;
    case Condition::NotEqual:
        return v != c.threshold;
    case Condition::IsTrue:
        return v != 0.f;
    case Condition::IsFalse:
        return v == 0.f;
    }
    return false;
}

// Takes the first transition that fits and at most one a frame. It returns straight after
// crossFade because the current state is no longer the one being tested.
void Animator::checkTransitions() {
    const std::string& current = currentState();
    for (const AnimatorTransition& t : transitions_) {
        if (!t.from.empty() && t.from != current) continue;
        if (t.to == current) continue;
        // A transition with neither conditions nor an exit time would fire every frame.
        if (t.conditions.empty() && t.exitTime < 0.f) continue;
        // Measured in unwrapped laps of the current state, so 1.5 waits for a lap and a half.
        if (t.exitTime >= 0.f && normalizedTime() < t.exitTime) continue;
        // True for an empty list, so a transition with just an exit time passes here.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [&](const AnimatorCondition& c) { return holds(c); }))
            continue;
        crossFade(t.to, t.duration);
        return;
    }
}

// Adds up the samples of all layers per binding, then writes each binding once, so a part never
// shows a half-blended value.
void Animator::writePose() {
    blender_.begin();
    for (const Layer& l : layers_) {
        const AnimatorState& st = states_[size_t(l.state)];
        if (!st.clip) continue;
        float t = st.clip->wrapTime(l.time, st.loop);
        const auto& tracks = st.clip->tracks();
        const auto& slots = trackSlots_[size_t(l.state)];
        // The slot list can be shorter than the track list, as when the state was replaced while
        // playing; the extra tracks are skipped.
        for (size_t i = 0; i < tracks.size() && i < slots.size(); ++i)
            if (slots[i] >= 0)
                blender_.add(size_t(slots[i]), tracks[i].target, tracks[i].sample(t), l.weight);
    }
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        Entity* e = b.entity.get();
        if (!e) continue;
        Vec4 v;
        if (blender_.result(i, b.target, b.rest, v)) {
            applyTrackValue(e->transform(), b.target, v);
            // Remembered so that rest is written just once after the last state lets go; from then
            // on other code can move the part without being overwritten.
            b.posed = true;
        } else if (b.posed) {
            // No state animates it any more: back to rest, as a fade would have ended.
            applyTrackValue(e->transform(), b.target, b.rest);
            b.posed = false;
        }
    }
}

void Animator::advance(float dt) {
    if (states_.empty()) return;
    if (layers_.empty()) {
        const std::string& start = defaultState.empty() ? states_.front().name : defaultState;
        playPlain(start, 0.f);
        // Still empty if the default state's name is unknown; playPlain has already reported it.
        if (layers_.empty()) return;
    }
    checkTransitions();

    if (layers_.size() > 1) {
        fadeElapsed_ += dt;
        // The share of the new state. In a 0.25 second fade, 0.1 seconds in gives 0.4, and the
        // older layers shrink to 0.6 of what they held at the start.
        float w = fadeDuration_ > 0.f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 1.f;
        for (size_t i = 0; i + 1 < layers_.size(); ++i) layers_[i].weight = layers_[i].fadeStart * (1.f - w);
        layers_.back().weight = w;
        // At full weight the others add nothing, so only the current state is kept and the
        // transition is over.
        if (w >= 1.f) layers_.erase(layers_.begin(), layers_.end() - 1);
    }

    // Overwritten by each layer in turn, so after the loop they hold the step of the last one.
    // Fading states keep moving but fire no events.
    float from = 0.f, to = 0.f;
    for (Layer& l : layers_) {
        from = l.time;
        l.time += dt * speed * states_[size_t(l.state)].speed;
        to = l.time;
    }
    writePose();

    // Events last: a handler may switch states, which reshapes the layers.
    const AnimatorState& st = states_[size_t(layers_.back().state)];
    if (!st.clip || st.clip->events().empty()) return;
    // Collected before any is fired, so handlers don't run while the clip's event list is being
    // walked.
    std::vector<const ClipEvent*> due;
    st.clip->eventsPassed(from, to, st.loop, [&](const ClipEvent& e) { due.push_back(&e); });
    std::shared_ptr<const Clip> keep = st.clip; // a handler may replace the state and its clip
    for (const ClipEvent* e : due) {
        bool handled = false;
        // Every other component that has the method is called, not just the first. The animator
        // leaves itself out, since it registers methods such as "play" and "stop" of its own.
        for (const auto& c : entity().components())
            if (c.get() != this && c->classInfo().findMethod(e->method)) {
                c->call(e->method, e->arg);
                handled = true;
            }
        if (!handled)
            Log::error("animator on ", entity().name(), ": event '", e->method, "' of clip '", keep->name(),
                       "' has no receiver");
    }
}

// Parameters, bindings and rest values are kept; only playback is reset.
void Animator::onEnable() {
    layers_.clear(); // an animator switched on starts over from its default state
    AnimationSystem::animators().add(*this);
}

void Animator::onDisable() {
    AnimationSystem::animators().remove(*this);
}

// The form registered as "play" for calls by name: one argument, starting at the beginning of the
// state.
void Animator::playState(std::string state) {
    play(state);
}

GALLOP_REGISTER(Animator, .method("play", &Animator::playState)
                              .method("stop", &Animator::stop)
                              .property("speed", &Animator::speed)
                              .property("defaultState", &Animator::defaultState)
                              .property("unscaledTime", &Animator::unscaledTime))

} // namespace gallop

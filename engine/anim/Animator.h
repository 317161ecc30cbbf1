// Plays clips on its entity's hierarchy through named states: one current state, cross-faded
// from the previous ones over a set time, a speed multiplier, and a table of bool, int and float
// parameters whose transitions switch the state, so game code can pick a state by name or by
// setting a parameter. Advances in scaled game time (still at time scale 0) unless told not to.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/PoseBlender.h"
#include "engine/core/Component.h"

namespace gallop {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const Clip> clip; // clips are immutable and shared by every copy of a horse
    float speed = 1.f;
    bool loop = true;
};

enum class Condition { Greater, Less, Equals, NotEqual, IsTrue, IsFalse };

struct AnimatorCondition {
    std::string parameter;
    Condition test = Condition::IsTrue;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions; // all must hold; none means "when exitTime is reached"
    float duration = 0.25f;                    // cross-fade, seconds
    float exitTime = -1.f;                     // normalised time of `from` to wait for; < 0 waits for nothing
};

class Animator : public Component {
    GALLOP_COMPONENT(Animator)
public:
    Animator() = default;
    Animator(const Animator& other);

    float speed = 1.f;
    std::string defaultState;  // played on enable; the first state added when empty
    bool unscaledTime = false; // for menus that animate while the game is paused

    AnimatorState& addState(std::string name, std::shared_ptr<const Clip> clip, float stateSpeed = 1.f,
                            bool loop = true);
    void addTransition(AnimatorTransition t);
    bool hasState(const std::string& name) const;

    // Switches at once, from a normalised time of the new state.
    void play(const std::string& state, float normalizedTime = 0.f);
    // Blends into the state over `seconds`; the current one keeps running while it fades out.
    void crossFade(const std::string& state, float seconds);
    void stop();
    void playState(std::string state); // play() for calls by name

    const std::string& currentState() const;
    float stateTime() const;      // seconds into the current state
    float normalizedTime() const; // laps of the current state's clip, unwrapped
    bool inTransition() const { return layers_.size() > 1; }
    // The share of the pose a state holds now, 0 to 1.
    float stateWeight(const std::string& state) const;

    void setBool(const std::string& name, bool v) { params_[name] = v ? 1.f : 0.f; }
    void setInteger(const std::string& name, int v) { params_[name] = float(v); }
    void setFloat(const std::string& name, float v) { params_[name] = v; }
    bool getBool(const std::string& name) const { return param(name) != 0.f; }
    int getInteger(const std::string& name) const { return int(param(name)); }
    float getFloat(const std::string& name) const { return param(name); }

    // One step of the animation system: transitions, playback, events, the pose.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    struct Binding {
        std::string path;
        TrackTarget target;
        Ref<Entity> entity;
        Vec4 rest;
        bool posed = false; // written by the last pose
    };
    struct Layer {
        int state;
        float time = 0.f;
        float weight = 1.f;
        float fadeStart = 1.f; // weight when the current fade began
    };
    int findState(const std::string& name) const;
    float param(const std::string& name) const;
    void bindState(size_t state);
    void checkTransitions();
    bool holds(const AnimatorCondition& c) const;
    void fireEvents(const Layer& layer, float from, float to);
    void writePose();
    void playPlain(const std::string& state, float normalizedTime);

    std::vector<AnimatorState> states_;
    std::vector<std::vector<int>> trackSlots_; // per state, per clip track: the binding index
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, float, std::less<>> params_;
    std::vector<Binding> bindings_;
    std::vector<Layer> layers_; // back() is the current state
    float fadeDuration_ = 0.f;
    float fadeElapsed_ = 0.f;
    PoseBlender blender_;
};

} // namespace gallop

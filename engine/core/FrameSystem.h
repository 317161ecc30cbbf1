// An engine system that visits every switched-on component of one kind once a frame, at one phase
// of the frame (the animators' advance, the sound sources' follow-up). Components sign on when
// enabled and off when disabled; the system hooks itself into the world with the first of them,
// and again after World::reset, which drops every system.
//
//   FrameSystem<Animator>& animators() {
//       static auto* s = new FrameSystem<Animator>(Phase::Animation, "animation", [](Animator& a) { ... });
//       return *s;
//   }
#pragma once

#include <string>

#include "engine/core/ComponentList.h"
#include "engine/core/World.h"

namespace gallop {

template <class T> class FrameSystem {
public:
    using Visit = void (*)(T&);
    FrameSystem(Phase phase, std::string name, Visit visit)
        : phase_(phase), name_(std::move(name)), visit_(visit) {}

    void add(T& c) {
        install();
        list_.add(c);
    }
    void remove(T& c) { list_.remove(c); }
    size_t count() const { return list_.size(); }
    // The visit itself; the world runs it each frame.
    void step() {
        stepping_ = true;
        list_.each(visit_);
        stepping_ = false;
    }

private:
    void install() {
        // The scene-unload step runs just before World::reset drops every system, so the flag
        // follows it. Re-adding from inside our own step would pull the running function out from
        // under itself; it is there anyway.
        if (installed_ || stepping_) return;
        installed_ = true;
        World::get().addSystem(phase_, name_, [this] { step(); });
        World::get().addSystem(Phase::SceneUnload, name_ + ".unload", [this] { installed_ = false; });
    }

    Phase phase_;
    std::string name_;
    Visit visit_;
    ComponentList<T> list_;
    bool installed_ = false;
    bool stepping_ = false;
};

} // namespace gallop

// The run-time that owns the scenes and runs the frame. The order of one frame, in one place:
//
//   1. input                         (systems of Phase::Input)
//   2. onStart of components that became active since the last start point
//   3. fixed steps of 0.02 s of scaled time, at most Time::maxFixedStepsPerFrame:
//        onFixedUpdate, then Phase::Physics systems (step, trigger and collision hooks)
//   4. onStart again, for components created during the fixed steps
//   5. onUpdate
//   6. due timed calls
//   7. routines due after seconds, real seconds or a frame
//   8. animation                     (Phase::Animation)
//   9. onLateUpdate
//  10. render                        (Phase::Render)
//  11. end-of-frame routines
//  12. destroys asked for during the frame, then a scene activation that is due
//
// Components created inside a BuildScope (scene and prefab builders) get onCreate and onEnable
// when the scope closes, after all their fields are set.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/TimedCalls.h"

namespace gallop {

class Component;
class Entity;
class Scene;

enum class Phase { Input, Physics, Animation, Render, SceneUnload };

class World {
public:
    static World& get();
    // Destroys every scene and system and starts from nothing (tests).
    static void reset();

    void frame(float realDelta);

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Replaces the active scene: the old one's entities get onDisable and onDestroy first.
    Scene& replaceActiveScene(std::string name, int buildIndex);

    // Engine subsystems (physics, animation, renderer) hook in here; core knows none of them.
    void addSystem(Phase phase, std::string name, std::function<void()> fn);
    void removeSystem(const std::string& name);
    bool hasSystem(const std::string& name) const;

    TimedCalls& timedCalls() { return timedCalls_; }
    RoutineScheduler& routines() { return routines_; }
    // Work the frame loop runs once, at step 12 (scene activation).
    void atEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

    // Lifecycle plumbing used by Entity and Component.
    void entityActivationChanged(Entity& e, bool nowActive);
    void componentAdded(Component& c);
    void setComponentEnabled(Component& c, bool on);
    void requestDestroy(Entity& e);
    void requestDestroy(Component& c);
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    bool building() const { return buildDepth_ > 0; }

    size_t updateListSize() const;

private:
    World();
    ~World();
    void activate(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void runStarts();
    template <class F> void runList(int list, F&& hook);
    void listAdd(Component& c);
    void listRemove(Component& c);
    void compactLists();
    void finish(Component& c);
    void destroyNow(Entity& e);
    void destroyComponentNow(Component& c);
    void processDestroys();
    void runSystems(Phase p);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> lists_[3]; // fixed, update, late; null where one left mid-walk
    bool listsDirty_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Entity>> pendingActivation_;
    std::vector<Ref<Entity>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::function<void()>> endOfFrame_;
    struct System {
        Phase phase;
        std::string name;
        std::function<void()> fn;
    };
    std::vector<System> systems_;
    TimedCalls timedCalls_;
    RoutineScheduler routines_;
    double fixedAccumulator_ = 0;
    int buildDepth_ = 0;
    static World* instance_;
};

// Defers onCreate/onEnable of everything built inside it until it closes.
class BuildScope {
public:
    BuildScope() { World::get().beginBuild(); }
    ~BuildScope() { World::get().endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

} // namespace gallop

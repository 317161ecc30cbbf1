/*
 * Runs the frame and carries components through create, enable, start, disable and destroy.
 * Enabling and disabling keep lists_ in step with the components that are on, and runList walks
 * those lists for the fixed, update and late hooks. Starts, requested destroys and activations
 * during a build are queued and handled at set points, because hooks may add or remove components
 * in the middle of a walk. These queues hold Refs, and an entry whose object has gone is skipped.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace gallop {

World* World::instance_ = nullptr;

World& World::get() {
    if (!instance_) instance_ = new World();
    return *instance_;
}

World::World()
    : active_(std::make_unique<Scene>("", -1)), persistent_(std::make_unique<Scene>("(persistent)", -1)) {}

World::~World() = default;

void World::reset() {
    if (instance_) {
        World& w = *instance_;
        // Runs while the scenes and their entities still exist, so systems can let go of them.
        w.runSystems(Phase::SceneUnload);
        for (Scene* s : {w.active_.get(), w.persistent_.get()})
            for (Entity* root : s->roots()) w.destroyNow(*root);
        w.routines_.clear();
        w.timedCalls_.clear();
        w.systems_.clear();
        instance_ = nullptr;
        delete &w;
    }
    Time::reset();
}

Scene& World::replaceActiveScene(std::string name, int buildIndex) {
    processDestroys();
    runSystems(Phase::SceneUnload);
    std::unique_ptr<Scene> old = std::move(active_);
    // The new scene is in place before the old entities die, so activeScene() called from their
    // onDisable or onDestroy gives the new one.
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    for (Entity* root : old->roots()) destroyNow(*root);
    return *active_;
}

void World::addSystem(Phase phase, std::string name, std::function<void()> fn) {
    // The name is the key: adding it again replaces the old system and moves it to the end of the
    // running order.
    removeSystem(name);
    systems_.push_back({phase, std::move(name), std::move(fn)});
}

void World::removeSystem(const std::string& name) {
    std::erase_if(systems_, [&](const System& s) { return s.name == name; });
}

bool World::hasSystem(const std::string& name) const {
    return std::any_of(systems_.begin(), systems_.end(), [&](const System& s) { return s.name == name; });
}

void World::runSystems(Phase p) {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == p) systems_[i].fn();
}

// ---- lifecycle ----

void World::activate(Component& c) {
    if (c.destroying_) return;
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    // Tested after onCreate, which may itself have turned the component or its entity off.
    if (c.enabled_ && c.entity_->activeInHierarchy_ && !c.destroying_) enable(c);
}

void World::enable(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    listAdd(c);
    // startPending_ keeps a component switched on, off and on again before its start from being
    // queued twice.
    if (!c.started_ && !c.startPending_) {
        c.startPending_ = true;
        pendingStart_.emplace_back(&c);
    }
    c.onEnable();
}

void World::disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    listRemove(c);
    c.onDisable();
}

void World::componentAdded(Component& c) {
    if (building()) {
        pendingActivation_.emplace_back(c.entity_);
        return;
    }
    if (c.entity_->activeInHierarchy_) activate(c);
}

void World::setComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (!c.created_) return; // the entity's activation will see the flag
    if (on) {
        if (c.entity_->activeInHierarchy_) enable(c);
    } else {
        disable(c);
    }
}

void World::entityActivationChanged(Entity& e, bool nowActive) {
    auto& comps = e.components_;
    if (nowActive) {
        if (building()) {
            pendingActivation_.emplace_back(&e);
            return;
        }
        // Walked by index because a hook may add components and reallocate the vector.
        for (size_t i = 0; i < comps.size(); ++i) activate(*comps[i]);
    } else {
        for (size_t i = 0; i < comps.size(); ++i) {
            disable(*comps[i]);
            // Deactivating the entity also ends routines and timed calls;
            // setComponentEnabled(false) leaves both alone.
            routines_.stopAll(*comps[i]);
            timedCalls_.cancel(*comps[i]);
        }
    }
}

void World::endBuild() {
    // Only the outermost of nested scopes activates anything.
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Entity>> pending;
    pending.swap(pendingActivation_);
    for (auto& ref : pending) {
        Entity* e = ref.get();
        if (!e || !e->activeInHierarchy_) continue;
        // An entity is queued once per component added, so it may come up repeatedly; created_ and
        // enabledCalled_ make the repeats harmless.
        for (size_t i = 0; i < e->components_.size(); ++i) activate(*e->components_[i]);
    }
}

void World::runStarts() {
    std::vector<Ref<Component>> pending;
    // Components enabled by an onStart below go into the emptied queue and wait for the next start
    // point.
    pending.swap(pendingStart_);
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared even when the component is off now, so that its next enable queues it again.
        c->startPending_ = false;
        if (c->enabledCalled_ && !c->started_) {
            c->started_ = true;
            c->onStart();
        }
    }
}

void World::listAdd(Component& c) {
    unsigned hooks = c.classInfo().hooks;
    for (int k = 0; k < 3; ++k)
        if (hooks & (1u << k)) {
            c.slot_[k] = int(lists_[k].size());
            lists_[k].push_back(&c);
        }
}

void World::listRemove(Component& c) {
    for (int k = 0; k < 3; ++k)
        if (c.slot_[k] >= 0) {
            // Nulled rather than erased, so a walk in progress and the other components' slots
            // keep their indices.
            lists_[k][size_t(c.slot_[k])] = nullptr;
            c.slot_[k] = -1;
            listsDirty_ = true;
        }
}

void World::compactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    for (int k = 0; k < 3; ++k) {
        auto& list = lists_[k];
        size_t out = 0;
        for (Component* c : list)
            if (c) {
                // Survivors keep their order: A, null, C becomes A, C, and C's slot goes from 2 to
                // 1.
                c->slot_[k] = int(out);
                list[out++] = c;
            }
        list.resize(out);
    }
}

template <class F> void World::runList(int k, F&& hook) {
    // Index walk: entries may be appended (they have not started, so they wait) or nulled.
    for (size_t i = 0; i < lists_[k].size(); ++i) {
        Component* c = lists_[k][i];
        if (c && c->started_) hook(*c);
    }
    compactLists();
}

size_t World::updateListSize() const {
    return lists_[1].size();
}

// ---- destruction ----

void World::requestDestroy(Entity& e) {
    if (e.destroying_) return;
    e.destroying_ = true;
    destroyQueue_.emplace_back(&e);
}

void World::requestDestroy(Component& c) {
    // destroying_ is not set here, because finish takes it to mean that onDestroy has already run
    // and would skip the hook.
    if (c.destroying_) return;
    componentDestroyQueue_.emplace_back(&c);
}

static void collectTree(Entity& e, std::vector<Entity*>& out) {
    out.push_back(&e);
    for (Transform* c : e.transform().children()) collectTree(c->entity(), out);
}

// The last of a component's life: nothing of it may run again, and onDestroy once if it was created.
void World::finish(Component& c) {
    routines_.stopAll(c);
    timedCalls_.cancel(c);
    if (c.created_ && !c.destroying_) {
        c.destroying_ = true;
        c.onDestroy();
    }
    c.destroying_ = true;
}

void World::destroyNow(Entity& root) {
    std::vector<Entity*> tree;
    collectTree(root, tree);
    // Each pass covers the whole tree before the next begins, so by the first onDestroy every
    // component has been disabled and no entity of the tree has been freed.
    for (Entity* e : tree) e->destroying_ = true;
    for (Entity* e : tree)
        for (size_t i = 0; i < e->components_.size(); ++i) disable(*e->components_[i]);
    for (Entity* e : tree)
        for (size_t i = 0; i < e->components_.size(); ++i) finish(*e->components_[i]);
    compactLists();
    root.transform().setParent(nullptr, false);
    // Children first, so each one can still leave its living parent's list of children.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Entity* e = *it;
        std::unique_ptr<Entity> owned = e->scene_->release(*e);
    }
}

void World::destroyComponentNow(Component& c) {
    // Taken before the erase below, which frees c.
    Entity& e = *c.entity_;
    disable(c);
    finish(c);
    compactLists();
    auto it = std::find_if(e.components_.begin(), e.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != e.components_.end()) e.components_.erase(it);
}

void World::processDestroys() {
    // Loops because onDisable and onDestroy may ask for more destroys. Components of an entity
    // already marked are skipped, since destroyNow takes them with it.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& ref : comps)
            if (Component* c = ref.get(); c && !c->entity_->destroying_) destroyComponentNow(*c);
        std::vector<Ref<Entity>> ents;
        ents.swap(destroyQueue_);
        for (auto& ref : ents)
            if (Entity* e = ref.get()) destroyNow(*e);
    }
}

// ---- the frame ----

void World::frame(float realDelta) {
    Time::beginFrame(realDelta);
    runSystems(Phase::Input);
    runStarts();

    fixedAccumulator_ += double(Time::delta());
    int steps = 0;
    // With steps of 0.02, a delta of 0.05 runs two steps and carries 0.01 to the next frame. The
    // 1e-7 keeps rounding from putting off a step that is due.
    while (fixedAccumulator_ + 1e-7 >= double(Time::fixedStep) && steps < Time::maxFixedStepsPerFrame) {
        Time::beginFixed();
        runList(0, [](Component& c) { c.onFixedUpdate(); });
        runSystems(Phase::Physics);
        Time::endFixed();
        fixedAccumulator_ -= double(Time::fixedStep);
        ++steps;
    }
    if (steps == Time::maxFixedStepsPerFrame && fixedAccumulator_ >= double(Time::fixedStep))
        fixedAccumulator_ = 0; // a long stall: let the lost time go rather than spiral

    runStarts();
    runList(1, [](Component& c) { c.onUpdate(); });
    timedCalls_.drain();
    routines_.resumeDue();
    runSystems(Phase::Animation);
    runList(2, [](Component& c) { c.onLateUpdate(); });
    runSystems(Phase::Render);
    routines_.resumeEndOfFrame();

    processDestroys();
    std::vector<std::function<void()>> work;
    // Swapped out, so work queued by this work waits for the next frame.
    work.swap(endOfFrame_);
    for (auto& fn : work) fn();
    // Catches destroys requested by the work just run.
    processDestroys();
}

} // namespace gallop

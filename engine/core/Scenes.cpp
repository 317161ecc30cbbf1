/*
 * Holds the table of scene definitions and the list of background loads in progress. Both ways of
 * loading run the optional prepare step and pass its result to activate(), which replaces the
 * active scene and builds the new one. A background load is marked prepared, picked up by
 * update(), activated at the end of the frame and only then marked done. The table and the list
 * have no lock; the worker's own code writes only to its SceneLoad.
 */
#include "engine/core/Scenes.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace gallop {
namespace {
struct Def {
    std::string name;
    int buildIndex;
    Scenes::BuildFn build;
    Scenes::PrepareFn prepare;
};
std::vector<Def>& defs() {
    static std::vector<Def> d;
    return d;
}
std::vector<std::shared_ptr<SceneLoad>>& loads() {
    static std::vector<std::shared_ptr<SceneLoad>> l;
    return l;
}
bool& prepareOnCaller() {
    static bool on = false;
    return on;
}
// The pointer leads into the vector, so it holds only until the next add().
const Def* findDef(const std::string& name) {
    for (auto& d : defs())
        if (d.name == name) return &d;
    return nullptr;
}
void activate(const Def& def, std::any& assets) {
    Scene& scene = World::get().replaceActiveScene(def.name, def.buildIndex);
    BuildScope scope;
    def.build(scene, assets);
    Log::info("scene '", def.name, "' active with ", scene.entities().size(), " entities");
}
} // namespace

void LoadProgress::report(float fraction) {
    fraction_.store(std::clamp(fraction, 0.f, 1.f));
}

float SceneLoad::progress() const {
    if (done_.load()) return 1.f;
    // Preparation fills the first 0.9, so a reported fraction of 0.5 shows as 0.45. The last step
    // to 1 comes with activation.
    if (prepared_.load()) return 0.9f;
    return 0.9f * prep_.fraction();
}

void Scenes::add(std::string name, int buildIndex, BuildFn build, PrepareFn prepare) {
    auto& d = defs();
    // Registering a name again replaces the old definition.
    std::erase_if(d, [&](const Def& x) { return x.name == name; });
    d.push_back({std::move(name), buildIndex, std::move(build), std::move(prepare)});
}

bool Scenes::exists(const std::string& name) {
    return findDef(name) != nullptr;
}

std::string Scenes::nameOf(int buildIndex) {
    for (auto& d : defs())
        if (d.buildIndex == buildIndex) return d.name;
    return {};
}

int Scenes::count() {
    return int(defs().size());
}

std::vector<std::string> Scenes::names() {
    std::vector<const Def*> sorted;
    for (const Def& d : defs()) sorted.push_back(&d);
    // Sorts pointers, leaving the table in registration order; scenes with equal build indices
    // keep that order too.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Def* a, const Def* b) { return a->buildIndex < b->buildIndex; });
    std::vector<std::string> out;
    for (const Def* d : sorted) out.push_back(d->name);
    return out;
}

bool Scenes::load(const std::string& name) {
    const Def* def = findDef(name);
    if (!def) {
        Log::error("no scene named '", name, "'");
        return false;
    }
    std::any assets;
    LoadProgress progress;
    if (def->prepare) assets = def->prepare(progress);
    activate(*def, assets);
    return true;
}

std::shared_ptr<SceneLoad> Scenes::loadAsync(const std::string& name) {
    const Def* def = findDef(name);
    if (!def) {
        Log::error("no scene named '", name, "'");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    // A copy, so that the worker does not depend on a table entry that add() may move or replace.
    PrepareFn prepare = def->prepare;
    // The worker borrows the load without owning it; the entry in loads() keeps it alive until the
    // thread is joined.
    SceneLoad* raw = load.get();
    if (prepareOnCaller()) {
        if (prepare) raw->assets_ = prepare(raw->prep_);
        raw->prepared_.store(true);
        loads().push_back(load);
        return load;
    }
    load->worker_ = std::thread([raw, prepare] {
        if (prepare) raw->assets_ = prepare(raw->prep_);
        // Set last: whoever sees the flag may read assets_, which the worker no longer touches.
        raw->prepared_.store(true);
    });
    loads().push_back(load);
    return load;
}

void Scenes::update() {
    auto& l = loads();
    for (size_t i = 0; i < l.size(); ++i) {
        // Shares ownership, as the list's own reference is erased below.
        auto load = l[i];
        // A load still preparing or held back is skipped and does not block the ones behind it.
        if (!load->prepared_.load() || !load->allow_.load()) continue;
        if (load->worker_.joinable()) load->worker_.join();
        l.erase(l.begin() + long(i));
        // Activation happens where the frame tears things down, never in the middle of a hook.
        World::get().atEndOfFrame([load] {
            // Looked up again by name, since the definition may have been replaced since the load
            // began.
            if (const Def* def = findDef(load->name_)) activate(*def, load->assets_);
            // The prepared data is released before the load reports itself done.
            load->assets_.reset();
            load->done_.store(true);
        });
        break; // one activation a frame
    }
}

void Scenes::setPrepareOnCaller(bool on) {
    prepareOnCaller() = on;
}

bool Scenes::preparesOnCaller() {
    return prepareOnCaller();
}

void Scenes::waitForWorkers() {
    for (auto& load : loads())
        if (load->worker_.joinable()) load->worker_.join();
}

const std::string& Scenes::activeName() {
    return World::get().activeScene().name();
}
int Scenes::activeBuildIndex() {
    return World::get().activeScene().buildIndex();
}

void Scenes::clear() {
    // Joined first, because destroying a joinable std::thread terminates the program.
    waitForWorkers();
    loads().clear();
}

} // namespace gallop

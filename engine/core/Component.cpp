/*
 * Forwards a component's requests to the World: enabling, timed calls and routines are all carried
 * out there, with this component passed along as the owner. Calls by name are resolved through
 * classInfo() first, and failures are logged and reported by the return value. Most of these
 * functions use entity_ without a check, so the component must already be attached to an entity.
 */
#include "engine/core/Component.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace gallop {

// Only the Object part and the enabled flag carry over. The entity pointer, lifecycle flags and
// World list slots take their defaults, so a copy never claims its source's places in those lists.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return entity_->transform();
}
const std::string& Component::name() const {
    return entity_->name();
}

void Component::setEnabled(bool on) {
    // The flag is not written here; the World gets the request and the component together.
    World::get().setComponentEnabled(*this, on);
}

bool Component::call(const std::string& method, const Value& arg) {
    const MethodInfo* m = classInfo().findMethod(method);
    if (!m) {
        Log::error("no method '", method, "' on ", classInfo().name, " of '", entity_->name(), "'");
        return false;
    }
    // The result is the invoker's own, so false can also come from a method that was found.
    return m->invoke(*this, arg);
}

void Component::callLater(const std::string& method, float delay) {
    World::get().timedCalls().add(*this, method, delay);
}

void Component::callRepeating(const std::string& method, float first, float every) {
    // A negative interval is passed on as 0.
    World::get().timedCalls().add(*this, method, first, every < 0 ? 0.f : every);
}

void Component::cancelCalls() {
    World::get().timedCalls().cancel(*this);
}
void Component::cancelCalls(const std::string& method) {
    World::get().timedCalls().cancel(*this, method);
}
bool Component::isCalling() const {
    return World::get().timedCalls().has(*this);
}
bool Component::isCalling(const std::string& method) const {
    return World::get().timedCalls().has(*this, method);
}

RoutineId Component::startRoutine(Routine routine) {
    // An inactive or dying entity takes no new routines; the caller gets id 0, as with the other
    // refusals here.
    if (!entity_->activeInHierarchy() || entity_->destroying()) {
        Log::error("routine not started: '", entity_->name(), "' is inactive");
        return 0;
    }
    return World::get().routines().start(*this, std::move(routine));
}

RoutineId Component::startRoutine(const std::string& name, const Value& arg) {
    const RoutineInfo* r = classInfo().findRoutine(name);
    if (!r) {
        Log::error("no routine '", name, "' on ", classInfo().name, " of '", entity_->name(), "'");
        return 0;
    }
    // Checked before make(), so a refused start never builds the routine.
    if (!entity_->activeInHierarchy() || entity_->destroying()) {
        Log::error("routine ", name, " not started: '", entity_->name(), "' is inactive");
        return 0;
    }
    auto routine = r->make(*this, arg);
    // make() may return nothing even for a registered name; that ends in 0 with no log line from
    // here.
    if (!routine) return 0;
    // The name goes along with the routine here, whereas the overload taking a ready Routine
    // passes none.
    return World::get().routines().start(*this, std::move(*routine), name);
}

// An id is enough by itself; the name and stop-all forms below also pass this component.
void Component::stopRoutine(RoutineId id) {
    World::get().routines().stop(id);
}
void Component::stopRoutine(const std::string& name) {
    World::get().routines().stop(*this, name);
}
void Component::stopAllRoutines() {
    World::get().routines().stopAll(*this);
}

} // namespace gallop

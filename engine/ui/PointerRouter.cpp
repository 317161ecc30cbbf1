/*
 * Keeps one record per held pointer, from down until up or cancel. A down picks an entity and
 * bubbles up from it to choose a press target and, separately, a drag target; moves then feed the
 * drag target once the threshold is passed. Both ways of ending a press take the record out of the
 * list first and then share release, which sends up, click and end of drag in that order. Events
 * go out through send, which skips null or inactive entities and disabled components.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace gallop::ui {
namespace {

template <class H> bool handles(const Entity& e) {
    for (const auto& c : e.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// Every enabled handler of the kind on the entity gets the event.
template <class H, class F> void send(Entity* e, F&& f) {
    if (!e || !e->activeInHierarchy()) return;
    // The targets are gathered before any call, so a handler that adds or removes components does
    // not disturb the walk over components().
    std::vector<Ref<Component>> targets;
    for (const auto& c : e->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.push_back(c.get());
    // A handler may switch its neighbours off; ask again before each call.
    for (const Ref<Component>& r : targets)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
}

} // namespace

// Starts at `from` itself, so the nearest entity wins; null in gives null out, which covers a pick
// that hit nothing.
template <class Handler> Entity* PointerRouter::handlerFor(Entity* from) {
    for (Entity* e = from; e; e = e->parent())
        if (handles<Handler>(*e)) return e;
    return nullptr;
}

// The template body lives in this file, so other files can link only against the kinds listed
// here; a new handler kind needs its own line.
template Entity* PointerRouter::handlerFor<PointerDownHandler>(Entity*);
template Entity* PointerRouter::handlerFor<PointerUpHandler>(Entity*);
template Entity* PointerRouter::handlerFor<PointerClickHandler>(Entity*);
template Entity* PointerRouter::handlerFor<DragHandler>(Entity*);

PointerRouter::Pointer* PointerRouter::find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool PointerRouter::isDown(int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
}

std::vector<int> PointerRouter::downIds() const {
    std::vector<int> ids;
    for (const Pointer& p : pointers_) ids.push_back(p.id);
    return ids;
}

// Position comes from the record, so callers update it first and pass the delta, which that update
// would otherwise lose.
PointerEvent PointerRouter::eventFor(const Pointer& p, Vec2 delta, Entity* hit) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.hit = hit;
    e.pressed = p.press.get();
    return e;
}

Entity* PointerRouter::down(int id, Vec2 position, const Pick& pick) {
    if (find(id)) cancel(id); // a down we never saw come up
    Entity* hit = pick(position);
    Pointer p;
    p.id = id;
    p.position = p.pressPosition = position;
    // A down handler anywhere up the chain is preferred to a closer click handler; the click
    // search runs only when there is none.
    Entity* press = handlerFor<PointerDownHandler>(hit);
    if (!press) press = handlerFor<PointerClickHandler>(hit);
    p.press = press;
    p.drag = handlerFor<DragHandler>(hit);
    p.eligibleForClick = press != nullptr;
    // Stored before the handlers run, so isDown is already true inside onPointerDown.
    pointers_.push_back(p);
    PointerEvent ev = eventFor(p, Vec2(0.f), hit);
    send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.onPointerDown(ev); });
    return press;
}

void PointerRouter::move(int id, Vec2 position, const Pick& pick) {
    Pointer* p = find(id);
    if (!p || position == p->position) return;
    Vec2 delta = position - p->position;
    p->position = position;
    Entity* drag = p->drag.get();
    if (!drag) return;
    Entity* hit = pick(position);
    if (!p->dragging) {
        // Measured from the press position, not the last one: three moves of 4 pixels along a line
        // add up to 12 and start the drag on the third.
        if (glm::length(position - p->pressPosition) < dragThreshold) return;
        p->dragging = true;
        p->eligibleForClick = false; // a drag is never a click
        // The drag belongs to someone else (a list under a button): the button lets go.
        if (p->press.get() != drag) {
            Entity* press = p->press.get();
            PointerEvent upEv = eventFor(*p, delta, hit);
            send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(upEv); });
            // Cleared after the up event is sent, so release does not send this entity a second
            // one.
            p->press = nullptr;
            p->eligibleForClick = false;
        }
        // The drag starts where the finger went down, so nothing of the threshold is lost.
        PointerEvent begin = eventFor(*p, position - p->pressPosition, hit);
        send<DragHandler>(drag, [&](DragHandler& h) { h.onBeginDrag(begin); });
        PointerEvent first = eventFor(*p, position - p->pressPosition, hit);
        send<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(first); });
        return;
    }
    PointerEvent ev = eventFor(*p, delta, hit);
    send<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(ev); });
}

void PointerRouter::release(Pointer& p, Vec2 position, Entity* hit, bool allowClick) {
    // Taken before the next line overwrites the old position.
    Vec2 delta = position - p.position;
    p.position = position;
    Entity* press = p.press.get();
    PointerEvent ev = eventFor(p, delta, hit);
    send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(ev); });
    // The click handler is looked up again from the entity under the release, so coming up over a
    // child of the pressed control still counts.
    if (allowClick && p.eligibleForClick && press && handlerFor<PointerClickHandler>(hit) == press)
        send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(ev); });
    if (p.dragging) send<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.onEndDrag(ev); });
}

void PointerRouter::up(int id, Vec2 position, const Pick& pick) {
    Pointer* found = find(id);
    if (!found) return;
    // A copy, because the erase invalidates `found`; handlers called from release then see this
    // pointer as no longer down.
    Pointer p = *found;
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
    release(p, position, pick(position), true);
}

void PointerRouter::cancel(int id) {
    Pointer* found = find(id);
    if (!found) return;
    Pointer p = *found;
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
    // Handlers still get their up and end of drag, with zero delta and no hit, but no click.
    release(p, p.position, nullptr, false);
}

void PointerRouter::cancelAll() {
    // downIds returns its own list, so cancel can shrink pointers_ during the loop.
    for (int id : downIds()) cancel(id);
}

} // namespace gallop::ui

/*
 * Stores actions and resolves their targets at the moment an event fires. The add variants fill in
 * either a component or a class name with the place to look for it, and invoke() walks the list in
 * binding order.
 */
#include "engine/ui/Bindings.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace gallop::ui {
namespace {

// Makes two passes over the entities and returns the first match, so the second pass runs only
// when the first finds nothing.
Component* findByClass(const std::string& className) {
    for (bool inactive : {false, true})
        for (Entity* e : allEntities(inactive))
            if (Component* c = e->getComponent(className)) return c;
    return nullptr;
}

} // namespace

void Bindings::add(Component* target, std::string method, Value arg) {
    Binding b;
    b.component = target;
    b.method = std::move(method);
    b.arg = std::move(arg);
    list_.push_back(std::move(b));
}

void Bindings::addPassingValue(Component* target, std::string method) {
    add(target, std::move(method));
    // Relies on add() having just put the new binding at the back.
    list_.back().passValue = true;
}

void Bindings::addNamed(Entity* on, bool anywhere, const std::string& name, Value arg, bool passValue) {
    size_t dot = name.rfind('.');
    // Both sides of the last dot must hold text: "GameUI.PauseGame" splits at 6, while
    // ".PauseGame" and "GameUI." are logged and dropped.
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
        Log::error("ui: binding '", name, "' is not Class.Method; ignored");
        return;
    }
    Binding b;
    b.entity = on;
    b.anyEntity = anywhere;
    b.className = name.substr(0, dot);
    b.method = name.substr(dot + 1);
    b.arg = std::move(arg);
    b.passValue = passValue;
    list_.push_back(std::move(b));
}

void Bindings::add(const std::string& classDotMethod, Value arg) {
    addNamed(nullptr, true, classDotMethod, std::move(arg), false);
}

void Bindings::add(Entity* on, const std::string& classDotMethod, Value arg) {
    addNamed(on, false, classDotMethod, std::move(arg), false);
}

void Bindings::addPassingValue(const std::string& classDotMethod) {
    addNamed(nullptr, true, classDotMethod, {}, true);
}

void Bindings::invoke(const Value& eventValue) const {
    // A copy: an action may bind or unbind while we walk.
    std::vector<Binding> now = list_;
    for (const Binding& b : now) {
        Component* target = b.component.get();
        // A binding made with a component has no class name, so once that component is gone it is
        // reported below, not replaced by another of its class.
        if (!target && !b.className.empty()) {
            if (b.anyEntity)
                target = findByClass(b.className);
            else if (Entity* e = b.entity.get())
                target = e->getComponent(b.className);
        }
        if (!target) {
            Log::error("ui: no target for action ", b.className.empty() ? "(gone)" : b.className, ".",
                       b.method);
            continue;
        }
        target->call(b.method, b.passValue ? eventValue : b.arg);
    }
}

} // namespace gallop::ui

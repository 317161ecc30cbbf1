// Actions that a scene builder binds to a UI event by name: a method of a component, called
// through the class registry with no argument, a fixed one, or the event's own value. The target
// is found when the event fires, so a binding made before its target exists still works:
//
//   pause->onClick.bind("GameUI.PauseGame");            // the first GameUI in the scenes
//   level->onClick.bind(menu, "LevelSelection.SetLevel", 3);
//   music->onValueChanged.bindValue(settings, "SetMusic"); // the toggle's bool
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace gallop {
class Component;
class Entity;
} // namespace gallop

namespace gallop::ui {

class Bindings {
public:
    struct Binding {
        Ref<Component> component; // a component given directly
        Ref<Entity> entity;       // or a class looked up on this entity...
        bool anyEntity = false;   // ...or on any entity of the loaded scenes
        std::string className;
        std::string method;
        Value arg;
        bool passValue = false; // hand on the event's value instead of `arg`
    };

    void add(Component* target, std::string method, Value arg = {});
    // "Class.Method" on the first component of that class in the scenes (active ones first).
    void add(const std::string& classDotMethod, Value arg = {});
    void add(Entity* on, const std::string& classDotMethod, Value arg = {});
    void addPassingValue(Component* target, std::string method);
    void addPassingValue(const std::string& classDotMethod);

    // Calls every binding; an unresolved target or method is logged and skipped.
    void invoke(const Value& eventValue) const;
    size_t size() const { return list_.size(); }
    void clear() { list_.clear(); }
    const std::vector<Binding>& list() const { return list_; }

private:
    void addNamed(Entity* on, bool anywhere, const std::string& classDotMethod, Value arg, bool passValue);
    std::vector<Binding> list_;
};

} // namespace gallop::ui

// Run-time knowledge of component classes: each class registers, beside its definition, its name,
// a factory, the methods and routines that may be called by name, its public properties and its
// events. Calls by name, timed calls and the splash's class lookup all resolve through here.
//
//   class Hurdle : public Component {
//       GALLOP_COMPONENT(Hurdle)
//   public:
//       int pipes = 0;
//       void CheckState();
//       Routine Blink(int times);
//   };
//   // Hurdle.cpp, with engine/core/Register.h
//   GALLOP_REGISTER(Hurdle, .method("CheckState", &Hurdle::CheckState)
//                           .routine("Blink", &Hurdle::Blink)
//                           .property("pipes", &Hurdle::pipes))
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace gallop {

class Component;

// Which per-frame hooks a class overrides, so that classes without them cost nothing per frame.
enum HookBits : unsigned { HookFixedUpdate = 1, HookUpdate = 2, HookLateUpdate = 4 };

struct MethodInfo {
    std::string name;
    const char* argType; // "none", "int", "float", "bool", "string", "entity"
    std::function<bool(Component&, const Value&)> invoke;
};

struct RoutineInfo {
    std::string name;
    const char* argType;
    std::function<std::optional<Routine>(Component&, const Value&)> make;
};

struct PropertyInfo {
    std::string name;
    const char* typeName;
    std::function<Value(const Component&)> get; // empty for types Value cannot carry
    std::function<bool(Component&, const Value&)> set;
    std::function<Value()> getStatic; // set instead of `get` for a class-wide property ("Instance")
};

struct EventInfo {
    std::string name;
    std::function<EventBase*(Component*)> resolve; // the component is null for static events
};

class ClassInfo {
public:
    std::string name;
    const ClassInfo* base = nullptr;
    unsigned hooks = 0;
    std::function<std::unique_ptr<Component>()> factory; // empty for abstract classes

    // Lookups walk up to the base classes.
    const MethodInfo* findMethod(const std::string& n) const;
    const RoutineInfo* findRoutine(const std::string& n) const;
    const PropertyInfo* findProperty(const std::string& n) const;
    const EventInfo* findEvent(const std::string& n) const;
    std::vector<const PropertyInfo*> properties() const;
    std::vector<const EventInfo*> events() const;
    bool isA(const ClassInfo& other) const;

    std::map<std::string, MethodInfo, std::less<>> methods;
    std::map<std::string, RoutineInfo, std::less<>> routines;
    std::vector<PropertyInfo> ownProperties;
    std::vector<EventInfo> ownEvents;
};

class ClassRegistry {
public:
    static const ClassInfo* find(const std::string& name);
    static std::vector<const ClassInfo*> all();
    static ClassInfo& add(std::string name); // one entry per name; registering twice keeps the first
};

} // namespace gallop

// A behaviour attached to an entity. The engine calls its hooks in the order World pins down; it
// can call its own or another component's methods by name, later or repeatedly, and run routines.
#pragma once

#include <memory>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace gallop {

class Entity;
class Transform;
class Collider; // engine/physics
struct Collision;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other); // for spawned copies: fields only, no lifecycle state
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual const ClassInfo& classInfo() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;

    Entity& entity() const { return *entity_; }
    Transform& transform() const;
    const std::string& name() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return enabledCalled_; }
    bool started() const { return started_; }
    template <class T> T* getComponent() const;

    // Hooks, in the order of one frame (see World). All optional.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedUpdate() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

    // Calls a registered method now; false (and an error in the log) when there is none.
    bool call(const std::string& method, const Value& arg = {});
    // Timed calls by name, in scaled game time; they halt while the time scale is 0.
    void callLater(const std::string& method, float delay);
    void callRepeating(const std::string& method, float first, float every);
    void cancelCalls();
    void cancelCalls(const std::string& method);
    bool isCalling() const;
    bool isCalling(const std::string& method) const;

    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(const std::string& name, const Value& arg = {});
    void stopRoutine(RoutineId id);
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

private:
    friend class Entity;
    friend class World;
    Entity* entity_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable ran and onDisable has not yet
    bool destroying_ = false;
    bool startPending_ = false;
    int slot_[3] = {-1, -1, -1}; // positions in World's fixed, update and late lists
};

} // namespace gallop

// Inside the class body, first thing.
#define GALLOP_COMPONENT(T)                                                                                  \
public:                                                                                                      \
    static const ::gallop::ClassInfo& staticClass();                                                         \
    const ::gallop::ClassInfo& classInfo() const override {                                                  \
        return staticClass();                                                                                \
    }                                                                                                        \
    std::unique_ptr<::gallop::Component> clone() const override {                                            \
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)                             \
            return std::make_unique<T>(*this);                                                               \
        else                                                                                                 \
            return nullptr;                                                                                  \
    }                                                                                                        \
                                                                                                             \
private:

#include "engine/core/Entity.h"

template <class T> T* gallop::Component::getComponent() const {
    return entity_->getComponent<T>();
}

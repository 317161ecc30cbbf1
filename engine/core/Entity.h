// A scene object: a name, a tag, an active flag, a transform and the components that give it
// behaviour. Owned by its scene; refer to it from elsewhere with Ref<Entity>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace gallop {

class Component;
class ClassInfo;
class Scene;
class World;

class Entity : public Object {
public:
    // Creates an entity in the active scene (or under `parent`, in the parent's scene).
    static Entity* create(std::string name, Transform* parent = nullptr);
    static Entity* create(std::string name, Entity* parent) {
        return create(std::move(name), parent ? &parent->transform() : nullptr);
    }

    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The entity as text: its name and the engine's type tag, "Horse2 (Entity)". Saved data keys
    // are built from it, so it never changes from one release to the next.
    std::string textForm() const { return name_ + " (Entity)"; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Entity* parent() const;
    Entity* child(size_t index) const;
    Entity* find(std::string_view path) const; // a descendant by name or 'a/b' path
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool destroying() const { return destroying_; }

    template <class T> T* addComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        attachComponent(std::move(c));
        return raw;
    }
    Component* addComponent(const ClassInfo& cls);
    Component* addComponent(const std::string& className);

    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // Searches this entity and then its descendants, depth first; inactive ones only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->entity().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const Entity* e = this; e; e = e->parent())
            if (auto* t = e->getComponent<T>()) return t;
        return nullptr;
    }
    Component* getComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Adds a component made elsewhere (a copy, or one made by class name).
    void attachComponent(std::unique_ptr<Component> c);
    // Called by Transform when the parent changes.
    void onParentChanged();
    // Moves this subtree's ownership to another scene (it must be a root).
    void moveToScene(Scene& scene);

private:
    friend class World;
    friend class Scene;
    Entity(std::string name, Scene& scene);
    void refreshActivation(World& world);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->entity().collectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_;
    size_t sceneSlot_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

// Scene-wide look-ups over the active scene and the persistent one; only active entities count
// unless asked otherwise.
Entity* findEntity(std::string_view name);
Entity* findEntityWithTag(std::string_view tag);
std::vector<Entity*> findEntitiesWithTag(std::string_view tag);
std::vector<Entity*> allEntities(bool includeInactive);
template <class T> T* findComponent(bool includeInactive = false) {
    for (Entity* e : allEntities(includeInactive))
        if (auto* t = e->getComponent<T>()) return t;
    return nullptr;
}
template <class T> std::vector<T*> findComponents(bool includeInactive = false) {
    std::vector<T*> out;
    for (Entity* e : allEntities(includeInactive))
        for (auto* t : e->getComponents<T>()) out.push_back(t);
    return out;
}

// Destroys at the end of the frame, with onDisable and onDestroy.
void destroy(Entity* entity);
void destroy(Component* component);
// A copy of an entity tree: components are copied field by field and get their hooks as new ones.
Entity* spawn(const Entity& original, Transform* parent = nullptr);
Entity* spawn(const Entity& original, const Vec3& position, const Quat& rotation,
              Transform* parent = nullptr);
// Keeps an entity (and its children) alive across scene changes.
void keepAcrossScenes(Entity* entity);

} // namespace gallop

#include "engine/core/Component.h"

namespace gallop {

template <class T> T* Entity::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <class T> std::vector<T*> Entity::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
}

} // namespace gallop

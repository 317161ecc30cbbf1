/*
 * Builds the entity tree and keeps scene ownership, activation and components in step with it. A
 * new entity is handed to its scene first and linked under its parent afterwards; parentage lives
 * in the transforms, and onParentChanged brings scene and activation into line after a relink.
 * Effective activity is cached on each entity and pushed down from the one that changed.
 * Components enter through attachComponent, whether added by type, by class name or as a copy.
 */
#include "engine/core/Entity.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace gallop {

Entity::Entity(std::string name, Scene& scene) : name_(std::move(name)), transform_(*this), scene_(&scene) {}

Entity::~Entity() {
    // Components go before the transform tree is touched, so none sees a half-removed entity.
    components_.clear();
    if (Transform* p = transform_.parent()) {
        auto& siblings = const_cast<std::vector<Transform*>&>(p->children());
        // Otherwise the parent's child list would keep a pointer to a transform that is gone.
        std::erase(siblings, &transform_);
    }
}

Entity* Entity::create(std::string name, Transform* parent) {
    // Starting in the parent's scene means the link below has no ownership to move.
    Scene& scene = parent ? *parent->entity().scene() : World::get().activeScene();
    Entity* e = scene.adopt(std::unique_ptr<Entity>(new Entity(std::move(name), scene)));
    if (parent) {
        e->transform_.setParent(parent, false);
    }
    return e;
}

Entity* Entity::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->entity() : nullptr;
}

Entity* Entity::child(size_t index) const {
    Transform* c = transform_.child(index);
    return c ? &c->entity() : nullptr;
}

Entity* Entity::find(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->entity() : nullptr;
}

// Under an inactive parent this only records the flag, which takes effect once the parent is
// active. During destruction the flag changes but the world is not told.
void Entity::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (!destroying_) refreshActivation(World::get());
}

// Walks down from here, telling the world about each entity whose effective state changed.
void Entity::refreshActivation(World& world) {
    Entity* p = parent();
    bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    // An unchanged state ends the walk, as nothing below can differ: if this entity's own flag is
    // off, switching its parent off stops here.
    if (now == activeInHierarchy_) return;
    // Stored before going down, because each child reads it from its parent.
    activeInHierarchy_ = now;
    world.entityActivationChanged(*this, now);
    auto children = transform_.children(); // hooks may re-parent
    for (Transform* c : children) c->entity().refreshActivation(world);
}

void Entity::onParentChanged() {
    if (destroying_) return;
    Entity* p = parent();
    if (p && p->scene_ != scene_) moveToScene(*p->scene_); // follow the new parent
    refreshActivation(World::get());
}

// Lists the whole subtree first, parents before children, and only then changes owners. The walk
// goes by index because the list grows, and may reallocate, under it.
void Entity::moveToScene(Scene& scene) {
    std::vector<Entity*> tree{this};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform_.children()) tree.push_back(&c->entity());
    for (Entity* e : tree) {
        if (e->scene_ == &scene) continue;
        auto owned = e->scene_->release(*e);
        e->scene_ = &scene;
        scene.adopt(std::move(owned));
    }
}

void Entity::attachComponent(std::unique_ptr<Component> c) {
    // Set before the world is told, so whatever it runs for the new component can already reach
    // the entity.
    c->entity_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    World::get().componentAdded(ref);
}

Component* Entity::addComponent(const ClassInfo& cls) {
    if (!cls.factory) {
        Log::error("cannot add ", cls.name, " to '", name_, "': the class cannot be made by name");
        return nullptr;
    }
    auto c = cls.factory();
    Component* raw = c.get();
    attachComponent(std::move(c));
    return raw;
}

Component* Entity::addComponent(const std::string& className) {
    const ClassInfo* cls = ClassRegistry::find(className);
    if (!cls) {
        Log::error("cannot add unknown class '", className, "' to '", name_, "'");
        return nullptr;
    }
    return addComponent(*cls);
}

// Climbs from each component's class through its bases, so a base class name also finds a derived
// component. The first match in attach order wins.
Component* Entity::getComponent(std::string_view className) const {
    for (auto& c : components_) {
        if (c->destroying_) continue;
        for (const ClassInfo* k = &c->classInfo(); k; k = k->base)
            if (k->name == className) return c.get();
    }
    return nullptr;
}

// ---- scene-wide ----

std::vector<Entity*> allEntities(bool includeInactive) {
    // The active scene is listed first, so the single look-ups below prefer its entities to
    // persistent ones.
    std::vector<Entity*> out;
    World& w = World::get();
    for (Scene* s : {&w.activeScene(), &w.persistentScene()})
        for (auto& e : s->entities())
            if (!e->destroying() && (includeInactive || e->activeInHierarchy())) out.push_back(e.get());
    return out;
}

Entity* findEntity(std::string_view name) {
    for (Entity* e : allEntities(false))
        if (e->name() == name) return e;
    return nullptr;
}

Entity* findEntityWithTag(std::string_view tag) {
    for (Entity* e : allEntities(false))
        if (e->tag() == tag) return e;
    return nullptr;
}

std::vector<Entity*> findEntitiesWithTag(std::string_view tag) {
    std::vector<Entity*> out;
    for (Entity* e : allEntities(false))
        if (e->tag() == tag) out.push_back(e);
    return out;
}

void destroy(Entity* entity) {
    if (entity) World::get().requestDestroy(*entity);
}

void destroy(Component* component) {
    if (component) World::get().requestDestroy(*component);
}

static Entity* copyTree(const Entity& from, Transform* parent) {
    Entity* e = Entity::create(from.name(), parent);
    e->setTag(from.tag());
    e->setLayer(from.layer());
    // Set, like the tag, layer and local transform, before the components are attached, so they
    // join an entity that already has these values.
    e->setActive(from.activeSelf());
    e->transform().setLocalPosition(from.transform().localPosition());
    e->transform().setLocalRotation(from.transform().localRotation());
    e->transform().setLocalScale(from.transform().localScale());
    for (auto& c : from.components()) {
        if (c->entity().destroying()) break;
        auto copy = c->clone();
        if (!copy) {
            Log::error("spawn of '", from.name(), "': ", c->classInfo().name, " cannot be copied, left out");
            continue;
        }
        e->attachComponent(std::move(copy));
    }
    for (Transform* child : from.transform().children()) copyTree(child->entity(), &e->transform());
    return e;
}

Entity* spawn(const Entity& original, Transform* parent) {
    BuildScope scope;
    return copyTree(original, parent);
}

Entity* spawn(const Entity& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    BuildScope scope;
    Entity* e = copyTree(original, parent);
    // Only the root is placed; descendants keep their copied local values and follow it.
    e->transform().setPosition(position);
    e->transform().setRotation(rotation);
    return e;
}

void keepAcrossScenes(Entity* entity) {
    if (!entity) return;
    // moveToScene needs a root, so the entity is unlinked first.
    if (entity->parent()) entity->transform().setParent(nullptr, true);
    entity->moveToScene(World::get().persistentScene());
}

} // namespace gallop

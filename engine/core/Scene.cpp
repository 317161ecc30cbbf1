#include "engine/core/Scene.h"

#include "engine/core/Entity.h"

namespace gallop {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // The world destroys entities with their hooks before a scene goes; what is left here
    // (a scene torn down by a failed build) is freed children first.
    while (!entities_.empty()) entities_.pop_back();
}

std::vector<Entity*> Scene::roots() const {
    std::vector<Entity*> out;
    for (auto& e : entities_)
        if (!e->parent()) out.push_back(e.get());
    return out;
}

Entity* Scene::adopt(std::unique_ptr<Entity> e) {
    e->sceneSlot_ = entities_.size();
    entities_.push_back(std::move(e));
    return entities_.back().get();
}

std::unique_ptr<Entity> Scene::release(Entity& e) {
    size_t slot = e.sceneSlot_;
    std::unique_ptr<Entity> owned = std::move(entities_[slot]);
    // Swap-remove keeps destruction O(1); creation order is not part of any contract.
    if (slot + 1 != entities_.size()) {
        entities_[slot] = std::move(entities_.back());
        entities_[slot]->sceneSlot_ = slot;
    }
    entities_.pop_back();
    return owned;
}

} // namespace gallop

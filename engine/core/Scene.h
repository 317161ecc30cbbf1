// The entities of one loaded scene. The scene owns them; destroying the scene destroys them all.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gallop {

class Entity;

class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
    std::vector<Entity*> roots() const;

private:
    friend class Entity;
    friend class World;
    Entity* adopt(std::unique_ptr<Entity> e);
    std::unique_ptr<Entity> release(Entity& e);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Entity>> entities_;
};

} // namespace gallop

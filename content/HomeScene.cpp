#include "content/HomeScene.h"

#include "engine/core/Entity.h"

namespace gallop::content {

void buildHome(gallop::Scene&, std::any&) {
    // The showroom and its menus arrive with their own components; until then the scene holds
    // the camera rig and the menu root that they will hang from.
    Entity* camera = Entity::create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setLocalPosition({0.f, 1.6f, -6.f});
    Entity::create("Showroom");
    Entity::create("Canvas");
}

} // namespace gallop::content

/*
 * Creates one entity per joint, and finds entities again by their path of names below the root.
 * Joint names therefore have to match between the layout and the entity tree.
 */
#include "animal/ModelRig.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace gallop {

std::map<std::string, Entity*> ModelRig::build(const ModelLayout& layout, Entity& root) {
    std::map<std::string, Entity*> joints;
    for (const ModelJoint& j : layout.joints) {
        Entity* parent = &root;
        if (!j.parent.empty()) {
            // Finds parents that came earlier in the list, which is why the layout puts parents
            // before children.
            auto it = joints.find(j.parent);
            if (it != joints.end()) {
                parent = it->second;
            } else {
                Log::error("model joint '", j.name, "' has no parent '", j.parent, "'; hung from the root");
            }
        }
        Entity* e = Entity::create(j.name, parent);
        e->transform().setLocalPosition(j.position);
        joints[j.name] = e;
    }
    return joints;
}

Entity* ModelRig::counterpart(Entity* other, Entity& ownRoot) {
    if (!other) return nullptr;
    Transform& theirRoot = other->transform().root();
    if (&theirRoot == &ownRoot.transform().root()) return other;
    std::string path;
    // The root's own name is left out of the path, so a copy whose root is named differently still
    // matches.
    for (Transform* t = &other->transform(); t && t != &theirRoot; t = t->parent())
        path = path.empty() ? t->entity().name() : t->entity().name() + "/" + path;
    // An empty path means the reference was to the other tree's root, so its counterpart is this
    // tree's root.
    if (path.empty()) return &ownRoot.transform().root().entity();
    return ownRoot.transform().root().entity().find(path);
}

Entity* ModelRig::find(Entity& root, const ModelLayout& layout, const std::string& joint) {
    return root.find(layout.path(joint));
}

} // namespace gallop

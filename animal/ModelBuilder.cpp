#include "animal/ModelBuilder.h"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "animal/ModelRig.h"
#include "engine/core/Entity.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"

namespace gallop {

Mesh ModelBuilder::partMesh(const ModelPart& p) {
    Mesh unit;
    Vec3 stretch(1.f);
    switch (p.shape) {
    case PartShape::Box:
        unit = Shapes::box(p.size);
        break;
    case PartShape::Sphere:
        unit = Shapes::sphere(0.5f, 14, 10);
        stretch = p.size;
        break;
    case PartShape::Capsule:
    case PartShape::Cylinder: {
        // Round ends keep their shape: only the cross-section is stretched into an ellipse.
        float r = 0.5f * std::max(p.size.x, p.size.z);
        unit = p.shape == PartShape::Capsule ? Shapes::capsule(r, std::max(p.size.y, 2.f * r), 14, 6)
                                             : Shapes::cylinder(r, p.size.y, 14);
        stretch = Vec3(0.5f * p.size.x / r, 1.f, 0.5f * p.size.z / r);
        break;
    }
    }
    Mat4 m =
        glm::translate(Mat4(1.f), p.position) * glm::mat4_cast(p.rotation) * glm::scale(Mat4(1.f), stretch);
    Mesh out;
    out.append(unit, m);
    out.recalculateBounds();
    return out;
}

ModelBuilder::Built ModelBuilder::build(const ModelLayout& layout, Entity& root,
                                        const MaterialFor& materialFor) {
    Built built;
    built.joints = ModelRig::build(layout, root);
    // One merged mesh per joint, tack piece and colour.
    using Key = std::tuple<std::string, std::string, PartColour>;
    std::map<Key, Mesh> merged;
    std::vector<Key> order;
    for (const ModelPart& p : layout.parts) {
        Key k{p.joint, p.tack, p.colour};
        auto [it, fresh] = merged.try_emplace(k);
        if (fresh) order.push_back(k);
        it->second.append(partMesh(p));
    }
    std::map<std::pair<std::string, std::string>, Entity*> holders;
    for (const Key& k : order) {
        const auto& [joint, tack, colour] = k;
        auto j = built.joints.find(joint);
        Entity* parent = j != built.joints.end() ? j->second : &root;
        if (!tack.empty()) {
            Entity*& holder = holders[{joint, tack}];
            if (!holder) {
                holder = Entity::create(tack, parent);
                built.tack[tack].push_back(holder);
            }
            parent = holder;
        }
        Entity* e = Entity::create("Mesh", parent);
        auto mesh = std::make_shared<Mesh>(std::move(merged[k]));
        mesh->recalculateBounds();
        e->addComponent<MeshRenderer>()->set(mesh, materialFor(colour));
    }
    return built;
}

} // namespace gallop

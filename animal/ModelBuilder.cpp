/*
 * Turns a layout into joint entities with merged meshes under them. build() has ModelRig make the
 * joints, groups the parts by joint, tack piece and colour, and gives each group one mesh entity.
 * The geometry itself waits: each entity holds a copy of its parts, and partMesh() shapes them
 * when the deferred mesh is made.
 */
#include "animal/ModelBuilder.h"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "animal/ModelRig.h"
#include "engine/core/Entity.h"
#include "engine/render/DeferredMesh.h"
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
        // Radius 0.5 makes the sphere one unit across, so scaling by size turns the size directly
        // into diameters.
        unit = Shapes::sphere(0.5f, 14, 10);
        stretch = p.size;
        break;
    case PartShape::Capsule:
    case PartShape::Cylinder: {
        // Round ends keep their shape: only the cross-section is stretched into an ellipse.
        float r = 0.5f * std::max(p.size.x, p.size.z);
        // A capsule is at least as long as its two round ends: with r 0.1, a length of 0.15
        // becomes 0.2.
        unit = p.shape == PartShape::Capsule ? Shapes::capsule(r, std::max(p.size.y, 2.f * r), 14, 6)
                                             : Shapes::cylinder(r, p.size.y, 14);
        // The wider axis sets r and keeps scale 1: diameters x 0.2 and z 0.1 give r 0.1 and a
        // stretch of (1, 1, 0.5).
        stretch = Vec3(0.5f * p.size.x / r, 1.f, 0.5f * p.size.z / r);
        break;
    }
    }
    // Read from the right: stretch along the part's own axes, then turn, then move. Stretching
    // after the turn would skew a tilted part.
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
    std::map<Key, std::vector<ModelPart>> grouped;
    // The map sorts its keys, so this list keeps the order in which the groups first appear in the
    // layout, and the entities are created in that order.
    std::vector<Key> order;
    for (const ModelPart& p : layout.parts) {
        Key k{p.joint, p.tack, p.colour};
        auto [it, fresh] = grouped.try_emplace(k);
        if (fresh) order.push_back(k);
        it->second.push_back(p);
    }
    std::map<std::pair<std::string, std::string>, Entity*> holders;
    for (const Key& k : order) {
        const auto& [joint, tack, colour] = k;
        auto j = built.joints.find(joint);
        // Parts that name an unknown joint hang from the root.
        Entity* parent = j != built.joints.end() ? j->second : &root;
        if (!tack.empty()) {
            // The colours of one tack piece on one joint share a holder, so hiding that holder
            // hides them together.
            Entity*& holder = holders[{joint, tack}];
            if (!holder) {
                holder = Entity::create(tack, parent);
                built.tack[tack].push_back(holder);
            }
            parent = holder;
        }
        Entity* e = Entity::create("Mesh", parent);
        e->addComponent<MeshRenderer>()->set(nullptr, materialFor(colour));
        // Merged when first shown: a stable of hidden horses costs their entities only. The parts
        // are held by value, so a spawned copy makes its own.
        DeferredMesh::attach(*e, [parts = std::move(grouped[k])](Entity& self) {
            auto mesh = std::make_shared<Mesh>();
            for (const ModelPart& p : parts) mesh->append(partMesh(p));
            mesh->recalculateBounds();
            if (auto* r = self.getComponent<MeshRenderer>()) r->mesh = std::move(mesh);
        });
    }
    return built;
}

} // namespace gallop

// Draws a mesh with a material at its entity's transform, while the entity is active in the
// hierarchy and the component is enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace gallop {

class MeshRenderer : public Component {
    GALLOP_COMPONENT(MeshRenderer)
public:
    MeshPtr mesh;
    MaterialPtr material;
    bool castShadows = true;
    bool receiveShadows = true;
    // The ground everything else stands on or lies on: drawn after the other opaque surfaces, so
    // the pixels of it they cover are never shaded (a software rasteriser pays for each one).
    bool ground = false;

    // Sets both in one line, as builders do.
    MeshRenderer& set(MeshPtr m, MaterialPtr mat) {
        mesh = std::move(m);
        material = std::move(mat);
        return *this;
    }
    // The mesh's bounds in world space (invalid without a mesh).
    Bounds worldBounds() const;

    // Every renderer switched on now, for the renderer to draw without searching the scene.
    static ComponentList<MeshRenderer>& drawn();
    void onEnable() override;
    void onDisable() override;
};

} // namespace gallop

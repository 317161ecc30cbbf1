// Owns the scene's navigation mesh and installs it while enabled. The mesh comes from the scene's
// prepare step (assign `mesh`), or is baked from the static colliders with bakeAsync(), off the main
// thread.
#pragma once

#include <future>
#include <memory>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshInput.h"

namespace gallop {

class NavSurface : public Component {
    GALLOP_COMPONENT(NavSurface)
public:
    NavSurface() = default;
    NavSurface(const NavSurface& other);

    std::shared_ptr<const NavMesh> mesh;
    NavBuildSettings settings;
    uint32_t layerMask = 0xffffffffu; // which colliders' layers count as ground and obstacles

    // Static solid colliders as build input: boxes become obstacles unless flat enough to walk on
    // (their top then joins the ground), meshes join the ground.
    NavMeshInput collectInput() const;
    // Builds from collectInput() on a worker thread and installs the mesh when it is done.
    void bakeAsync();
    bool baking() const { return pending_.valid(); }
    // Blocks until a running bake is done (tests, tools).
    void finishBake();

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void install(std::shared_ptr<const NavMesh> m);
    std::future<std::shared_ptr<NavMesh>> pending_;
};

} // namespace gallop

#include "engine/render/DeferredMesh.h"

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace gallop {

GALLOP_REGISTER(DeferredMesh)

DeferredMesh& DeferredMesh::attach(Entity& e, std::function<void(Entity&)> make) {
    auto* d = e.addComponent<DeferredMesh>();
    d->make = std::move(make);
    // Added outside a scene's build to an entity that is out, it was enabled before it had a maker.
    if (d->isActiveAndEnabled()) d->makeNow();
    return *d;
}

void DeferredMesh::onEnable() {
    makeNow();
}

void DeferredMesh::makeNow() {
    if (made_ || !make) return;
    made_ = true;
    auto fn = std::move(make);
    make = nullptr;
    fn(entity());
    // As for renderers shown with their meshes: nothing will ever draw these in a run without a
    // renderer, so merged scenery keeps only its bounds.
    if (Renderer::attached()) return;
    for (MeshRenderer* r : entity().getComponentsInChildren<MeshRenderer>(true))
        if (r->mesh) r->mesh->dropArrays();
}

} // namespace gallop

#include "engine/render/DeferredMesh.h"

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace gallop {

GALLOP_REGISTER(DeferredMesh)

void DeferredMesh::onEnable() {
    makeNow();
}

void DeferredMesh::makeNow() {
    if (made_) return;
    made_ = true;
    if (!make) return;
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

#include "engine/render/MeshRenderer.h"

#include "engine/core/Register.h"
#include "engine/render/Renderer.h"

namespace gallop {

GALLOP_REGISTER(MeshRenderer, .property("castShadows", &MeshRenderer::castShadows)
                                  .property("receiveShadows", &MeshRenderer::receiveShadows))

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {};
    return mesh->bounds().transformed(transform().localToWorld());
}

ComponentList<MeshRenderer>& MeshRenderer::drawn() {
    static auto* list = new ComponentList<MeshRenderer>(); // never destroyed: renderers may go at exit
    return *list;
}

void MeshRenderer::onEnable() {
    drawn().add(*this);
    // Nothing will ever draw it, so merged scenery keeps only its bounds.
    if (mesh && !Renderer::attached()) mesh->dropArrays();
}

void MeshRenderer::onDisable() {
    drawn().remove(*this);
}

} // namespace gallop

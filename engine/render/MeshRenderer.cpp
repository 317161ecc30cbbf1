#include "engine/render/MeshRenderer.h"

#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(MeshRenderer, .property("castShadows", &MeshRenderer::castShadows)
                                  .property("receiveShadows", &MeshRenderer::receiveShadows))

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {};
    return mesh->bounds().transformed(transform().localToWorld());
}

} // namespace gallop

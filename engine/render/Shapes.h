// Procedural meshes for everything the game builds from primitives: boxes, cylinders and tapered
// limbs, spheres, capsules and flat ground. All are centred on the origin (cylinders and capsules
// stand along +Y), with outward normals and counter-clockwise triangles seen from outside.
#pragma once

#include "engine/render/Mesh.h"

namespace gallop {

class Shapes {
public:
    // Texture coordinates run 0..1 across each face.
    static Mesh box(const Vec3& size);
    // v runs 0..1 from bottom to top, so a banded texture paints the same bands at any length.
    static Mesh cylinder(float radius, float height, int segments = 16, bool caps = true);
    static Mesh frustum(float bottomRadius, float topRadius, float height, int segments = 16,
                        bool caps = true);
    static Mesh sphere(float radius, int segments = 16, int rings = 10);
    // `height` is the whole length, caps included (at least 2 × radius).
    static Mesh capsule(float radius, float height, int segments = 16, int rings = 8);
    // Faces +Y. `uvTile` metres per texture repeat; 0 stretches the texture once over the plane.
    static Mesh plane(float width, float depth, int cellsX = 1, int cellsZ = 1, float uvTile = 0.f);
};

} // namespace gallop

/*
 * Builds simple solids and a flat grid as triangle meshes. Round shapes list an outline of radius
 * and height pairs from bottom to top, which revolve() sweeps around the Y axis; frustum() then
 * closes open ends with cap(), and a cylinder is a frustum with equal radii. Box and plane write
 * their vertices directly. The bounds are taken last, in finish(), because they must cover the
 * final vertices.
 */
#include "engine/render/Shapes.h"

#include <algorithm>

namespace gallop {
namespace {

void finish(Mesh& m) {
    m.recalculateBounds();
    m.markChanged();
}

// A ring of a surface of revolution about +Y, with its own normals (for smooth shading).
void revolve(Mesh& m, int segments, const std::vector<Vec2>& profile, const std::vector<Vec2>& normals,
             const std::vector<float>& vs) {
    const auto base = uint32_t(m.vertices.size());
    const int rows = int(profile.size());
    for (int r = 0; r < rows; ++r) {
        // One column more than segments: the last repeats the first position with u = 1 instead of
        // 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * kPi * float(s) / float(segments);
            // Start at +Z and turn towards +X, so u grows counter-clockwise seen from above.
            const float sx = std::sin(a), cz = std::cos(a);
            MeshVertex v;
            v.position = Vec3(profile[r].x * sx, profile[r].y, profile[r].x * cz);
            v.normal = glm::normalize(Vec3(normals[r].x * sx, normals[r].y, normals[r].x * cz));
            v.uv = Vec2(float(s) / float(segments), vs[r]);
            m.vertices.push_back(v);
        }
    }
    const uint32_t stride = uint32_t(segments + 1);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            // a and b lie on the lower row, c and d straight above them; with 16 segments the
            // first quad is 0, 1, 17, 18. The triangles face outward only if the profile runs from
            // bottom to top.
            const uint32_t a = base + uint32_t(r) * stride + uint32_t(s);
            const uint32_t b = a + 1, c = a + stride, d = c + 1;
            // Skip the sliver triangles a pole (radius 0) would make.
            if (profile[r].x > 0.f) m.indices.insert(m.indices.end(), {a, b, d});
            // Each triangle is tested by the row holding its horizontal edge, so a band touching a
            // pole keeps its one good triangle.
            if (profile[r + 1].x > 0.f) m.indices.insert(m.indices.end(), {a, d, c});
        }
    }
}

// Closes an end with a fan around a centre vertex. The rim has its own vertices because its normal
// is vertical; sharing the side's would round off the edge.
void cap(Mesh& m, int segments, float radius, float y, bool up) {
    const auto centre = uint32_t(m.vertices.size());
    const Vec3 n(0, up ? 1.f : -1.f, 0);
    m.vertices.push_back({Vec3(0, y, 0), n, Vec2(0.5f), 0xffffffffu});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * kPi * float(s) / float(segments);
        const float sx = std::sin(a), cz = std::cos(a);
        m.vertices.push_back(
            {Vec3(radius * sx, y, radius * cz), n, Vec2(0.5f + 0.5f * sx, 0.5f + 0.5f * cz), 0xffffffffu});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = centre + 1 + uint32_t(s), b = a + 1;
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, b});
        else
            m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

} // namespace

Mesh Shapes::box(const Vec3& size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    // Each face: its normal, and two axes along it such that u × v = normal.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const auto base = uint32_t(m.vertices.size());
        const Vec3 n = f[0], u = f[1], v = f[2];
        for (int i = 0; i < 4; ++i) {
            const float su = (i == 1 || i == 2) ? 1.f : -1.f;
            const float sv = (i >= 2) ? 1.f : -1.f;
            // n, u and v are unit axes, so multiplying by h scales each component separately. i
            // visits the corners (-,-), (+,-), (+,+), (-,+), counter-clockwise from outside.
            const Vec3 p = (n + u * su + v * sv) * h;
            m.vertices.push_back({p, n, Vec2(0.5f + 0.5f * su, 0.5f + 0.5f * sv), 0xffffffffu});
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    finish(m);
    return m;
}

Mesh Shapes::cylinder(float radius, float height, int segments, bool caps) {
    return frustum(radius, radius, height, segments, caps);
}

Mesh Shapes::frustum(float bottomRadius, float topRadius, float height, int segments, bool caps) {
    Mesh m;
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side's normal leans by the slope of the taper.
    const Vec2 n = glm::normalize(Vec2(height, bottomRadius - topRadius));
    revolve(m, segments, {{bottomRadius, -h}, {topRadius, h}}, {n, n}, {0.f, 1.f});
    if (caps) {
        if (bottomRadius > 0.f) cap(m, segments, bottomRadius, -h, false);
        if (topRadius > 0.f) cap(m, segments, topRadius, h, true);
    }
    finish(m);
    return m;
}

Mesh Shapes::sphere(float radius, int segments, int rings) {
    Mesh m;
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vec2> profile, normals;
    std::vector<float> vs;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * float(r) / float(rings); // 0 at the bottom pole
        const Vec2 n(std::sin(phi), -std::cos(phi));
        profile.push_back(n * radius);
        normals.push_back(n);
        vs.push_back(float(r) / float(rings));
    }
    // sin(kPi) is not exactly 0 in floating point. Exact zeros put both poles on the axis, where
    // revolve() drops the collapsed triangles.
    profile.front().x = profile.back().x = 0.f;
    revolve(m, segments, profile, normals, vs);
    finish(m);
    return m;
}

Mesh Shapes::capsule(float radius, float height, int segments, int rings) {
    Mesh m;
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // Half the straight part. A height below 2 × radius gives 0, so the result is a sphere.
    const float half = std::max(height * 0.5f - radius, 0.f);
    std::vector<Vec2> profile, normals;
    std::vector<float> vs;
    const float total = 2.f * half + 2.f * radius;
    auto add = [&](float phi, float yOffset) {
        const Vec2 n(std::sin(phi), -std::cos(phi));
        profile.push_back(Vec2(n.x * radius, n.y * radius + yOffset));
        normals.push_back(n);
        // v follows height, not arc length: radius 0.5 and height 2 give half = 0.5 and total = 2,
        // so the straight part spans v 0.25 to 0.75.
        vs.push_back((profile.back().y + half + radius) / total);
    };
    for (int r = 0; r <= rings; ++r) add(0.5f * kPi * float(r) / float(rings), -half);
    // The equator angle is added a second time, now raised to +half; the band between those two
    // rows is the straight wall.
    for (int r = 0; r <= rings; ++r) add(0.5f * kPi + 0.5f * kPi * float(r) / float(rings), half);
    profile.front().x = profile.back().x = 0.f;
    revolve(m, segments, profile, normals, vs);
    finish(m);
    return m;
}

Mesh Shapes::plane(float width, float depth, int cellsX, int cellsZ, float uvTile) {
    Mesh m;
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    for (int iz = 0; iz <= cellsZ; ++iz) {
        for (int ix = 0; ix <= cellsX; ++ix) {
            const float x = width * (float(ix) / float(cellsX) - 0.5f);
            const float z = depth * (float(iz) / float(cellsZ) - 0.5f);
            // Tiled coordinates start at the centre and go negative: width 10 with uvTile 4 gives
            // u from -1.25 to 1.25.
            const Vec2 uv = uvTile > 0.f ? Vec2(x, z) / uvTile
                                         : Vec2(float(ix) / float(cellsX), float(iz) / float(cellsZ));
            m.vertices.push_back({Vec3(x, 0, z), Vec3(0, 1, 0), uv, 0xffffffffu});
        }
    }
    const auto stride = uint32_t(cellsX + 1);
    for (int iz = 0; iz < cellsZ; ++iz) {
        for (int ix = 0; ix < cellsX; ++ix) {
            const uint32_t a = uint32_t(iz) * stride + uint32_t(ix);
            const uint32_t b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    }
    finish(m);
    return m;
}

} // namespace gallop

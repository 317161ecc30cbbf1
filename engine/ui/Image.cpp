/*
 * Turns an Image component into draw calls for the Batcher. emit drops images that are fully
 * transparent, empty or out of view before it looks up the sprite, then fits the local box to the
 * sprite's shape if asked. A simple image under an axis-aligned transform goes out as one
 * rectangle; the others are built by ImageMesh in local space, moved to the screen point by point
 * and sent as triangles.
 */
#include "engine/ui/Image.h"

#include "engine/core/Register.h"
#include "engine/ui/Batcher.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprites.h"

namespace gallop::ui {

GALLOP_REGISTER(Image, .property("sprite", &Image::sprite)
                           .property("fillAmount", &Image::fillAmount)
                           .property("fillClockwise", &Image::fillClockwise)
                           .property("preserveAspect", &Image::preserveAspect))

namespace {

Box fitAspect(const Box& box, Vec2 aspectOf) {
    if (aspectOf.x <= 0 || aspectOf.y <= 0) return box;
    Vec2 s = box.size();
    // The smaller ratio wins so both sides fit: a 50x50 sprite in a 200x100 box gives k = 2, a
    // 100x100 result and 50 units free on either side.
    float k = std::min(s.x / aspectOf.x, s.y / aspectOf.y);
    Vec2 fit = aspectOf * k;
    Vec2 min = box.min + (s - fit) * 0.5f;
    return {min, min + fit};
}

} // namespace

const Sprite& Image::resolvedSprite() {
    // Looks the name up only on first use or after `sprite` has changed, so drawing does not
    // search the atlas every time.
    if (!sprite_ || resolved_ != sprite) {
        sprite_ = &Sprites::find(sprite);
        resolved_ = sprite;
    }
    return *sprite_;
}

void Image::emit(Batcher& b, const Rect& rect) {
    Vec4 c = finalColour();
    if (c.a <= 0.f) return;
    const Affine& m = rect.toScreen();
    Box local = rect.localBox();
    if (local.empty() || !b.visible(m.bounds(local))) return;
    const Sprite& s = resolvedSprite();
    uint32_t rgba = packColour(c);
    if (preserveAspect && type != Type::Sliced) local = fitAspect(local, s.size());

    if (type == Type::Simple && m.axisAligned()) {
        b.rect(s.image, {m.apply(local.min), m.apply(local.max)}, s.texels, rgba);
        return;
    }
    // Shared by all images so its vectors keep their capacity between draws; emit must therefore
    // not run on two threads at once.
    static Mesh2D mesh;
    switch (type) {
    case Type::Simple:
        ImageMesh::simple(local, s.texels, mesh);
        break;
    case Type::Sliced:
        ImageMesh::sliced(local, s.texels, s.border, s.border * sliceScale, mesh);
        break;
    case Type::Filled:
        ImageMesh::filled(local, s.texels, fillMethod, fillOrigin, fillAmount, fillClockwise, mesh);
        break;
    }
    for (Vec2& p : mesh.pos) p = m.apply(p);
    b.triangles(s.image, mesh.pos.data(), mesh.uv.data(), mesh.pos.size(), mesh.indices.data(),
                mesh.indices.size(), rgba);
}

} // namespace gallop::ui

/*
 * Builds the shared pieces of the ride screens as entities with UI components. Two primitives
 * carry the rest: node() makes an entity with a placed Rect, and picture() adds an Image to it;
 * cards, icons and buttons are combinations of these. The functions hold no state, but the order
 * of calls inside them matters, since later siblings are drawn over earlier ones.
 */
#include "game/ui/HudKit.h"

#include <cmath>

#include "engine/ui/Colour.h"
#include "engine/ui/Rect.h"

namespace gallop::game {

using namespace ui;

// Chapters other than 2 and 3 take the red, so an unexpected number still gives a usable colour.
Vec4 HudKit::accent(int chapter) {
    switch (chapter) {
    case 2:
        return rgb(0x2f7fc1);
    case 3:
        return rgb(0x3a9a4a);
    default:
        return rgb(0xd2452f);
    }
}

Entity* HudKit::node(const std::string& name, Entity* parent, Align a, Vec2 pos, Vec2 size) {
    Entity* e = Entity::create(name, parent);
    e->addComponent<Rect>()->place(a, pos, size);
    return e;
}

Entity* HudKit::card(const std::string& name, Entity* parent, Align a, Vec2 pos, Vec2 size, Vec4 colour,
                     float lift) {
    // The shadow sprite is drawn 20 units larger than its card all round; it drops by `lift`.
    Vec2 grow(20.f);
    // The alignment point is also the node's pivot, so a larger shadow has to shift to stay
    // centred on its card. Pinned by the left edge at x 10, the pivot is 0 and the shadow starts
    // at -10, 20 units out; pinned by the centre, the shift is zero and only the lift remains.
    Vec2 pivot = alignPoint(a);
    Vec2 shadowPos = pos + (pivot * 2.f - Vec2(1.f)) * grow + Vec2(0.f, lift);
    // Must be created before the card, or the shadow would be drawn over it.
    Entity* s = node(name + "Shadow", parent, a, shadowPos, size + grow * 2.f);
    picture(s, "shadow", Vec4(1.f), true)->raycastTarget = false;
    Entity* c = node(name, parent, a, pos, size);
    picture(c, "panel", colour, true);
    return c;
}

// Each call adds a new Image, so callers give every picture a node of its own.
Image* HudKit::picture(Entity* e, const std::string& sprite, Vec4 colour, bool sliced) {
    auto* img = e->addComponent<Image>();
    img->sprite = sprite;
    img->colour = colour;
    // Slicing keeps the sprite's corners at their own size when the node is stretched; whole discs
    // and icons go without it.
    if (sliced) img->type = Image::Type::Sliced;
    return img;
}

Image* HudKit::icon(const std::string& name, Entity* parent, const std::string& sprite, Align a, Vec2 pos,
                    float size, Vec4 colour) {
    Image* img = picture(node(name, parent, a, pos, {size, size}), sprite, colour);
    img->preserveAspect = true;
    // An icon usually sits on a button; with raycasts off the press reaches the button's own
    // image.
    img->raycastTarget = false;
    return img;
}

Entity* HudKit::clockIcon(Entity* parent, Align a, Vec2 pos, float size, Vec4 colour) {
    Entity* face = node("Clock", parent, a, pos, {size, size});
    picture(face, "circle", colour)->raycastTarget = false;
    // The smaller white disc leaves a ring of the given colour, 13% of the size wide: 5.2 units at
    // size 40.
    Entity* dial = node("Dial", face, Align::Center, {0, 0}, {size * 0.74f, size * 0.74f});
    picture(dial, "circle", Vec4(1.f))->raycastTarget = false;
    // Keeps the hands visible on small clocks: size 40 gives 3.6, and below about 22 the floor of
    // 2 holds.
    const float w = std::max(2.f, size * 0.09f);
    // Hands at ten past: the minute hand up, the hour hand to the right.
    Entity* minute = node("Minute", face, Align::Center, {0, -size * 0.12f}, {w, size * 0.3f});
    picture(minute, "white", colour)->raycastTarget = false;
    // At size 100 the minute hand runs from 27 above the centre to 3 below it, and this one from 2
    // left to 22 right, so they cross at the centre and stay inside the dial's radius of 37.
    Entity* hour = node("Hour", face, Align::Center, {size * 0.1f, 0}, {size * 0.24f, w});
    picture(hour, "white", colour)->raycastTarget = false;
    return face;
}

Text* HudKit::label(const std::string& name, Entity* parent, const std::string& s, float size, bool bold,
                    Align align, Vec4 colour) {
    Text* t = Text::label(name, parent, s, size, bold, align, colour);
    // Captions stay on one line even when the text is wider than its rect.
    t->wrap = false;
    return t;
}

Vec4 HudKit::inkOn(Vec4 colour) {
    // WCAG's relative luminance: white reads on a colour darker than about 0.3, our ink on the rest.
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    // Alpha plays no part. kGold comes to about 0.51, a contrast with white of 1.9, and takes the
    // ink; kRed comes to about 0.17, a contrast of 4.8, and takes white.
    const float l = 0.2126f * lin(colour.r) + 0.7152f * lin(colour.g) + 0.0722f * lin(colour.b);
    return (1.05f / (l + 0.05f)) >= 3.f ? Vec4(1.f) : rgb(kInk);
}

Button* HudKit::button(const std::string& name, Entity* parent, Align a, Vec2 pos, Vec2 size, Vec4 colour,
                       const std::string& sprite, const std::string& caption) {
    Entity* e = node(name, parent, a, pos, size);
    picture(e, "button", colour, true);
    auto* b = e->addComponent<Button>();
    const float iconSize = std::min(size.y * 0.5f, 56.f);
    const Vec4 ink = inkOn(colour);
    // Three layouts by shape: no caption centres the icon, 200 by 80 passes the 144 limit and sets
    // the caption beside it, and 120 by 80 stacks the two.
    if (caption.empty()) {
        icon("Icon", e, sprite, Align::Center, {0, -4}, iconSize, ink);
    } else if (size.x >= size.y * 1.8f) {
        // Wide: the icon at the left, the caption beside it.
        icon("Icon", e, sprite, Align::Left, {22, -4}, iconSize, ink);
        // A gap after the icon, so a larger text size cannot set the caption against it.
        label("Caption", e, caption, 30, true, Align::Center, ink)->rect().stretch(32 + iconSize, 0, 14, 8);
    } else {
        icon("Icon", e, sprite, Align::Top, {0, 12}, iconSize, ink);
        label("Caption", e, caption, 20, true, Align::Bottom, ink)->rect().stretch(4, 0, 4, 16);
    }
    return b;
}

Button* HudKit::roundButton(const std::string& name, Entity* parent, Align a, Vec2 pos, float size,
                            Vec4 colour, const std::string& sprite) {
    Entity* e = node(name, parent, a, pos, {size, size});
    // A darker rim under the disc gives it the same raised look as the card buttons.
    Entity* rim = node("Rim", e, Align::Center, {0, 4}, {size, size});
    picture(rim, "circle", colour * Vec4(0.7f, 0.7f, 0.7f, 1.f))->raycastTarget = false;
    // This image lies beneath the rim and the disc and is there to take the press, as the pieces
    // above it ignore touches.
    picture(e, "circle", colour);
    auto* b = e->addComponent<Button>();
    Entity* disc = node("Disc", e, Align::Center, {0, 0}, {size, size});
    auto* top = picture(disc, "circle", colour);
    top->raycastTarget = false;
    // Press and focus tints must go to the disc, since it hides the button's own image.
    b->targetGraphic = top;
    icon("Icon", e, sprite, Align::Center, {0, 0}, size * 0.5f, Vec4(1.f));
    return b;
}

Entity* HudKit::backdrop(Entity* parent, float alpha) {
    Entity* e = Entity::create("Backdrop", parent);
    e->addComponent<Rect>();
    // Raycasts are left on here, unlike the decorative pictures: that is what stops touches.
    // Create it before the panel's own pieces, or it covers them.
    picture(e, "white", Vec4(0.08f, 0.05f, 0.03f, alpha));
    return e;
}

} // namespace gallop::game

/*
 * Walks the canvases' entity trees, working out each visited rectangle before its children, since
 * a child is placed in its parent's space. run() clears the last pass's lists and calls visit() on
 * the outermost canvases; visit() places, optionally draws, records what input needs, then
 * recurses. Draw order and list order are the same, so pick() reads backwards to find what lies on
 * top. Recorded pointers belong to the latest run() and hold good only while their entities and
 * components live.
 */
#include "engine/ui/FramePass.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Batcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Colour.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace gallop::ui {
namespace {

// What scan() found on one entity. Graphics beyond the fourth are ignored, and for the other roles
// the last matching component wins.
struct Parts {
    Rect* rect = nullptr;
    Graphic* graphics[4] = {};
    int graphicCount = 0;
    Selectable* selectable = nullptr;
    Layout* layout = nullptr;
    ScrollView* scroll = nullptr;
    BackHandler* back = nullptr;
    bool any = false;
};

// One look at each component: the roles tell the rest without further casts.
Parts scan(Entity& e) {
    Parts p;
    for (const auto& c : e.components()) {
        auto* el = dynamic_cast<Element*>(c.get());
        if (!el) continue;
        // Set for disabled elements too, so visit() gives their entity a rectangle.
        p.any = true;
        unsigned r = el->roles();
        if (r & Element::RoleRect) p.rect = static_cast<Rect*>(el);
        // Checked after the rectangle, because a disabled Rect still places its entity and
        // children.
        if (!el->isActiveAndEnabled()) continue;
        if ((r & Element::RoleGraphic) && p.graphicCount < 4)
            p.graphics[p.graphicCount++] = static_cast<Graphic*>(el);
        if (r & Element::RoleSelectable) p.selectable = static_cast<Selectable*>(el);
        if (r & Element::RoleLayout) p.layout = static_cast<Layout*>(el);
        if (r & Element::RoleScroll) p.scroll = static_cast<ScrollView*>(el);
        if (r & Element::RoleBack) p.back = static_cast<BackHandler*>(el);
    }
    return p;
}

void collectChildren(Entity& e, std::vector<Layout::Child>& out);

// What a child asks a layout for: its own size, or what its own children need when it fits them.
Vec2 preferredOf(Entity& child) {
    // Calls collectChildren(), which calls back here, so nested fitting layouts are measured from
    // the innermost outwards.
    Parts p = scan(child);
    Vec2 size = p.rect ? p.rect->sizeDelta : Vec2(0.f);
    if (p.layout && p.layout->fitContent) {
        std::vector<Layout::Child> kids;
        collectChildren(child, kids);
        Vec2 pivot = p.rect ? p.rect->pivot : Vec2(0.5f);
        Vec2 need = p.layout->preferredSize({-pivot * size, (Vec2(1.f) - pivot) * size}, kids);
        // An axis whose anchors differ is stretched by the parent, so the content does not set its
        // size.
        for (int k = 0; k < 2; ++k)
            if (!p.rect || p.rect->anchorMin[k] == p.rect->anchorMax[k]) size[k] = need[k];
    }
    return size;
}

// Keeps the children's order, which visit() relies on to pair slots with entities. Inactive
// children and those that ignore the layout are left out.
void collectChildren(Entity& e, std::vector<Layout::Child>& out) {
    out.clear();
    for (Transform* t : e.transform().children()) {
        Entity& c = t->entity();
        if (!c.activeInHierarchy()) continue;
        if (const Rect* r = c.getComponent<Rect>(); r && r->ignoreLayout) continue;
        out.push_back({&c, preferredOf(c), {}});
    }
}

// The turn (about z) and the x/y scale of an entity's transform, about its pivot.
Affine transformOf(const Entity& e) {
    const Transform& t = e.transform();
    Affine a;
    const Quat& q = t.localRotation();
    // A w near 1 or -1 is no turn at all. Otherwise the angle is read from where the x axis lands:
    // a quarter turn sends (1, 0) to (0, 1), giving 90 degrees.
    if (q.w < 0.999999f && q.w > -0.999999f) {
        Vec3 x = q * Vec3(1, 0, 0);
        a = Affine::rotate(std::atan2(x.y, x.x) * kRad2Deg);
    }
    const Vec3& s = t.localScale();
    if (s.x != 1.f || s.y != 1.f) a = a * Affine::scale({s.x, s.y});
    return a;
}

} // namespace

void FramePass::run(const std::vector<Canvas*>& canvases, const Settings& settings) {
    s_ = settings;
    ++number_;
    pickables_.clear();
    controls_.clear();
    backs_.clear();
    scrolls_.clear();
    focusRect_ = nullptr;
    const Box screen{{0, 0}, settings.screen};
    for (Canvas* canvas : canvases) {
        Entity& root = canvas->entity();
        if (!root.activeInHierarchy()) continue;
        // A canvas inside another is laid out as part of the outer one.
        bool nested = false;
        for (Entity* up = root.parent(); up && !nested; up = up->parent())
            nested = up->getComponent<Canvas>();
        if (nested) continue;
        float k = canvas->scaleFor(settings.screen);
        // The canvas's own units; the scale k takes them to screen pixels. The root receives this
        // box as its slot, so its anchors and its own transform play no part.
        Box whole{{0, 0}, canvas->sizeFor(settings.screen)};
        visit(root, whole, Affine::scale({k, k}), screen, &whole, true, canvas->keyNavigation);
    }
    // Drawn after all canvases, so the highlight lies over everything.
    if (s_.batcher && s_.showFocus) drawFocus();
}

void FramePass::visit(Entity& e, const Box& parentBox, const Affine& parentM, const Box& clip,
                      const Box* slot, bool root, bool keyNav) {
    if (!e.activeInHierarchy()) return;
    Parts p = scan(e);
    // Added after scan() has finished walking the component list. From here on, an entity with any
    // UI element has a rectangle, which the code below dereferences without checking.
    if (!p.rect && p.any) p.rect = e.addComponent<Rect>();

    Affine m = parentM;
    Box box = parentBox;
    std::vector<Layout::Child> kids;
    bool kidsReady = false;
    if (p.rect) {
        Rect& r = *p.rect;
        Vec2 pivotPoint, size;
        // A slot from the parent's layout replaces the anchors. A slot from (10, 20) to (110, 60)
        // with a central pivot gives size 100 by 40 and pivot point (60, 40); the local box then
        // runs from (-50, -20) to (50, 20).
        if (slot) {
            size = slot->size();
            pivotPoint = slot->min + r.pivot * size;
        } else {
            r.resolve(parentBox, pivotPoint, size);
        }
        // With a slot the parent has already settled the size. Without one the content does, and
        // the children collected here are reused by arrange() below.
        if (p.layout && p.layout->fitContent && !slot) {
            collectChildren(e, kids);
            kidsReady = true;
            Vec2 need = p.layout->preferredSize({-r.pivot * size, (Vec2(1.f) - r.pivot) * size}, kids);
            for (int k = 0; k < 2; ++k)
                if (r.anchorMin[k] == r.anchorMax[k]) size[k] = need[k];
        }
        m = parentM * Affine::translate(pivotPoint);
        if (!root) m = m * transformOf(e);
        box = {-r.pivot * size, (Vec2(1.f) - r.pivot) * size};
        r.setComputed(size, m, clip, number_);
    }

    if (p.selectable) {
        p.selectable->syncVisuals();
        // Tints advance in the frame's own pass alone, so extra passes within a frame do not speed
        // them up. This comes before the graphics below, so they draw with the new tint.
        if (s_.frame) p.selectable->refreshTint(s_.realDelta);
        controls_.push_back({p.selectable, p.rect, keyNav});
        if (p.selectable == s_.focused) focusRect_ = p.rect;
    }
    for (int i = 0; i < p.graphicCount; ++i) {
        Graphic* g = p.graphics[i];
        if (s_.batcher) {
            g->emit(*s_.batcher, *p.rect);
            // The caret follows its text directly, under the same clip, so anything drawn later
            // covers both.
            if (s_.editing && static_cast<const Graphic*>(s_.editing->textComponent.get()) == g &&
                s_.editing->caretVisible())
                drawCaret(*static_cast<Text*>(g), *p.rect);
        } else {
            g->place(*p.rect);
        }
        if (g->raycastTarget) pickables_.push_back({&e, p.rect});
    }
    if (p.back) backs_.push_back(p.back);

    Box childClip = clip;
    if (p.scroll && p.rect) {
        // Narrows the clip for the children; this entity's own graphics were already emitted under
        // the outer one. The pop at the end must keep the same condition as this push.
        scrolls_.push_back(p.scroll);
        childClip = clip.intersect(m.bounds(box));
        if (s_.batcher) s_.batcher->pushClip(childClip);
    }
    if (p.layout) {
        if (!kidsReady) collectChildren(e, kids);
        // Needs the final box, and fills in the slots in this entity's local space.
        p.layout->arrange(box, kids);
    }
    // The collected kids are the children in order with some left out. For children A, B, C where
    // B ignores the layout, A takes the first slot, B matches nothing and uses its anchors, and C
    // takes the second.
    size_t next = 0;
    // By index: a child's hooks (a toggle showing its mark) may not change this list, but be safe.
    for (size_t i = 0; i < e.transform().childCount(); ++i) {
        Entity& c = e.transform().child(i)->entity();
        const Box* childSlot = nullptr;
        if (p.layout && next < kids.size() && kids[next].entity == &c) childSlot = &kids[next++].slot;
        visit(c, box, m, childClip, childSlot, false, keyNav);
    }
    if (p.scroll && p.rect && s_.batcher) s_.batcher->popClip();
}

void FramePass::drawCaret(Text& text, const Rect& rect) {
    Vec2 top, bottom;
    text.caretAt(rect, s_.editing->caret(), top, bottom);
    const Affine& m = rect.toScreen();
    // About two units wide but a whole number of pixels, at least one: at scale 1.5 it is 3
    // pixels, or 2 units; at scale 0.3 it is 1 pixel. The tiny lower bound avoids dividing by
    // zero.
    float w = std::max(1.f, std::round(m.uniformScale() * 2.f)) / std::max(m.uniformScale(), 1e-6f);
    Vec2 white = Atlas::get().whiteTexel();
    Vec2 pos[4] = {m.apply(top), m.apply(top + Vec2(w, 0)), m.apply(bottom + Vec2(w, 0)), m.apply(bottom)};
    Vec2 uv[4] = {white, white, white, white};
    s_.batcher->quad(Atlas::get().imageId(), pos, uv, packColour(s_.editing->caretColour));
}

// Does nothing when the focused control was not met in this pass. The highlight's alpha swings
// between 0.6 and 1, about once every 1.26 seconds.
void FramePass::drawFocus() {
    if (!focusRect_ || focusRect_->laidOutIn() != number_) return;
    const Rect& r = *focusRect_;
    const Sprite& ring = Sprites::find("focus_ring");
    Box local = r.localBox().grow(8.f);
    static Mesh2D mesh;
    ImageMesh::sliced(local, ring.texels, ring.border, ring.border * 0.5f, mesh);
    for (Vec2& q : mesh.pos) q = r.toScreen().apply(q);
    // A slow pulse, so the highlight is noticed without flashing.
    float pulse = 0.8f + 0.2f * std::sin(float(Time::realNow()) * 5.f);
    // The clip stored while placing the control, so the ring of one partly scrolled away is cut
    // off with it.
    s_.batcher->pushClip(r.clip());
    s_.batcher->triangles(ring.image, mesh.pos.data(), mesh.uv.data(), mesh.pos.size(), mesh.indices.data(),
                          mesh.indices.size(), packColour({1.f, 0.78f, 0.18f, pulse}));
    s_.batcher->popClip();
}

Entity* FramePass::pick(Vec2 screen) const {
    // An entity may have been switched off since the pass, so its state is checked again.
    for (auto it = pickables_.rbegin(); it != pickables_.rend(); ++it)
        if (it->entity->activeInHierarchy() && it->rect->contains(screen)) return it->entity;
    return nullptr;
}

} // namespace gallop::ui

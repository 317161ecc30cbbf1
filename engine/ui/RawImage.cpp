/*
 * Draws the picture as a single textured quad. emit leaves early when the colour is fully
 * transparent or the box is empty or off screen, then looks the image up, fits the box to its
 * shape if asked, and hands the transformed corners to the batcher.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/ui/Batcher.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Images.h"
#include "engine/ui/Rect.h"

namespace gallop::ui {

GALLOP_REGISTER(RawImage, .property("preserveAspect", &RawImage::preserveAspect))

void RawImage::emit(Batcher& b, const Rect& rect) {
    Vec4 c = finalColour();
    if (c.a <= 0.f) return;
    Box local = rect.localBox();
    const Affine& m = rect.toScreen();
    if (local.empty() || !b.visible(m.bounds(local))) return;
    uint32_t texture = 0;
    if (image != 0) {
        const ImageData* img = Images::find(image);
        if (!img) {
            // Remembers the last missing id, so a picture that stays missing is logged once and
            // not on every emit.
            if (reported_ != image)
                Log::error("ui: raw image on '", entity().name(), "' has no image ", image);
            reported_ = image;
            return;
        }
        texture = image;
        if (preserveAspect && img->width > 0 && img->height > 0) {
            Vec2 want = Vec2(float(img->width), float(img->height)) * uvRect.size();
            Vec2 s = local.size();
            // The smaller ratio fits both axes: a 200x100 picture in a 100x100 box gives 0.5, so
            // it is drawn 100x50 with 25 free above and below.
            float k = std::min(s.x / want.x, s.y / want.y);
            Vec2 min = local.min + (s - want * k) * 0.5f;
            local = {min, min + want * k};
        }
    }
    Vec2 pos[4] = {m.apply(local.min), m.apply({local.max.x, local.min.y}), m.apply(local.max),
                   m.apply({local.min.x, local.max.y})};
    Vec2 uv[4] = {uvRect.min, {uvRect.max.x, uvRect.min.y}, uvRect.max, {uvRect.min.x, uvRect.max.y}};
    b.quad(texture, pos, uv, packColour(c));
}

} // namespace gallop::ui

// A whole picture from the image store (a render, a generated picture), not from the atlas.
// With no image it draws its colour.
#pragma once

#include <cstdint>

#include "engine/ui/Box.h"
#include "engine/ui/Graphic.h"

namespace gallop::ui {

class RawImage : public Graphic {
    GALLOP_COMPONENT(RawImage)
public:
    uint32_t image = 0;         // an Images id
    Box uvRect{{0, 0}, {1, 1}}; // the part of the picture shown, 0..1
    bool preserveAspect = false;

    void emit(Batcher& batcher, const Rect& rect) override;

private:
    uint32_t reported_ = 0;
};

} // namespace gallop::ui

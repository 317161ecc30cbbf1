// A sprite from the atlas, by name, drawn whole, sliced (nine parts: rounded cards that stretch
// without smearing their corners) or filled part way (bars, pie timers).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"

namespace gallop::ui {

struct Sprite;

class Image : public Graphic {
    GALLOP_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };

    std::string sprite = "white";
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    // Simple and filled images keep the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;
    // Canvas units per sprite texel for a sliced image's borders (the sprites are painted at
    // twice the size they usually show).
    float sliceScale = 0.5f;

    void emit(Batcher& batcher, const Rect& rect) override;
    const Sprite& resolvedSprite();

private:
    const Sprite* sprite_ = nullptr;
    std::string resolved_;
};

} // namespace gallop::ui

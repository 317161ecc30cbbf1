// A run of text in its rectangle: DejaVu Sans (or Bold) at a size in canvas units, aligned in
// one of nine ways, wrapped between words or not, with the lines that do not fit shown, cut or
// ended with an ellipsis; best fit picks the largest size in [minSize, maxSize] that fits.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace gallop::ui {

class Text : public Graphic {
    GALLOP_COMPONENT(Text)
public:
    Text() { colour = Vec4(0.1f, 0.1f, 0.12f, 1.f); }

    std::string text;
    float fontSize = 24;
    bool bold = false;
    Align align = Align::TopLeft;
    bool wrap = true;
    Overflow overflow = Overflow::Visible;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
    float lineSpacing = 1.f;

    // The player's text size, 1 as authored: small print grows by up to this factor where its
    // rectangle has room, never past kGrowCeiling units (large type reads already, and titles
    // keep clear of what is laid out round them) and never below its own size.
    static constexpr float kGrowCeiling = 32.f;
    static void setScale(float factor);
    static float scale();

    // A label: a new child entity of `parent` with its own rectangle and this text, which lets
    // touches through to whatever is under it.
    static Text* label(const std::string& name, Entity* parent, const std::string& text, float size,
                       bool bold, Align align, Vec4 colour);

    void emit(Batcher& batcher, const Rect& rect) override;
    void place(const Rect& rect) override;

    // The layout as last drawn (pixels of the screen), laid out again now if anything changed.
    const LaidText& layoutFor(const Rect& rect);
    const LaidText& laidOut() const { return laid_; }
    int lineCount() const { return int(laid_.lines.size()); }
    // Where a caret before the character at `byte` stands, in the rectangle's own space: the top
    // and bottom of its line.
    void caretAt(const Rect& rect, size_t byte, Vec2& top, Vec2& bottom);

private:
    struct Key {
        std::string text;
        int px = 0, minPx = 0, maxPx = 0;
        Vec2 box{0.f};
        int flags = -1;
        float lineSpacing = 0;
        uint32_t glyphs = 0;
        uint32_t scale = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    LaidText laid_;
    float pixelsPerUnit_ = 1.f;
    static inline float scale_ = 1.f;
    static inline uint32_t scaleGeneration_ = 0;
};

} // namespace gallop::ui

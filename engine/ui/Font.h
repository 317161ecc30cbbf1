// One TrueType face (stb_truetype): its metrics, glyph lookup, kerning and glyph rasterising at
// any pixel size. Sizes are em sizes: a 24 px font has an em square of 24 pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gallop::ui {

class Font {
public:
    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0; // offset from the pen on the baseline to the bitmap's top-left
        std::vector<uint8_t> alpha;
    };

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the file through SDL, so that a relative path also finds an Android package's assets.
    bool loadFile(const std::string& path);
    bool loadMemory(std::vector<uint8_t> data);
    bool loaded() const { return face_ != nullptr; }

    float ascent(float px) const;  // above the baseline, positive
    float descent(float px) const; // below the baseline, negative
    float lineGap(float px) const;
    // 0 when the font has no glyph for the character.
    int glyph(uint32_t codepoint) const;
    float advance(int glyph, float px) const;
    float kerning(int left, int right, float px) const;
    Bitmap rasterise(int glyph, float px) const;

private:
    struct Face;
    bool adopt(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face_;
};

} // namespace gallop::ui

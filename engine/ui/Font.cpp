/*
 * Loads one TrueType face and answers for its metrics, glyph numbers, kerning and bitmaps. Both
 * loaders build a Face around the font's bytes, mapped or held in memory, and pass it to adopt(),
 * which parses it and installs it on success. The measuring methods then scale font units to
 * pixels, or fall back to fixed proportions when no face is loaded.
 */
#include "engine/ui/Font.h"

#include <SDL.h>

#include <unordered_map>

#if defined(__unix__) || defined(__APPLE__)
#define GALLOP_FONT_MMAP 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Our own copy of stb_truetype, private to this file, so no other library's copy can clash.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace gallop::ui {

// The stb_truetype info points into the font's bytes, so both live in one heap object that is
// handed over by pointer and never copied.
struct Font::Face {
    std::vector<uint8_t> data;
    // Or the file mapped read-only: the pages of a face that a run never draws from (most of its
    // glyphs) then never take memory.
    void* mapped = nullptr;
    size_t mappedSize = 0;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Filled by glyph(), which is const, so even a lookup through a const Font can write here.
    mutable std::unordered_map<uint32_t, int> glyphs;
    // Pixels per font unit: with 2048 units to the em, 24 px text turns an advance of 1024 into 12
    // pixels.
    float scale(float px) const { return stbtt_ScaleForMappingEmToPixels(&info, px); }
    const uint8_t* bytes() const { return mapped ? static_cast<const uint8_t*>(mapped) : data.data(); }
    ~Face() {
#ifdef GALLOP_FONT_MMAP
        if (mapped) munmap(mapped, mappedSize);
#endif
    }
};

Font::Font() = default;
// Defined here because destroying the unique_ptr needs the complete Face.
Font::~Font() = default;

bool Font::adopt(std::unique_ptr<Face> face) {
    // The old face goes first, so a failed load leaves the font unloaded instead of keeping the
    // earlier face. A rejected new face dies with the parameter, which also unmaps its file.
    face_.reset();
    int offset = stbtt_GetFontOffsetForIndex(face->bytes(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes(), offset)) return false;
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    face_ = std::move(face);
    return true;
}

bool Font::loadFile(const std::string& path) {
#ifdef GALLOP_FONT_MMAP
    // A plain file is mapped; anything else (an Android package's asset) is read through SDL.
    if (int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat st {};
        void* at = MAP_FAILED;
        if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (64 << 20))
            at = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        // The mapping outlives the descriptor, so it can be closed at once. An empty, oversized or
        // unmappable file falls through to SDL below.
        close(fd);
        if (at != MAP_FAILED) {
            auto face = std::make_unique<Face>();
            face->mapped = at;
            face->mappedSize = size_t(st.st_size);
            if (adopt(std::move(face))) return true;
            Log::error("ui: ", path, " is not a TrueType font");
            return false;
        }
    }
#endif
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    Sint64 size = SDL_RWsize(rw);
    std::vector<uint8_t> data;
    if (size > 0 && size < (64 << 20)) {
        data.resize(size_t(size));
        // A short read counts as a failure; the cleared buffer is caught after the stream is
        // closed.
        if (SDL_RWread(rw, data.data(), 1, data.size()) != data.size()) data.clear();
    }
    SDL_RWclose(rw);
    if (data.empty()) {
        Log::error("ui: cannot read font ", path);
        return false;
    }
    if (!loadMemory(std::move(data))) {
        Log::error("ui: ", path, " is not a TrueType font");
        return false;
    }
    return true;
}

bool Font::loadMemory(std::vector<uint8_t> data) {
    auto face = std::make_unique<Face>();
    face->data = std::move(data);
    return adopt(std::move(face));
}

float Font::ascent(float px) const {
    return face_ ? float(face_->ascent) * face_->scale(px) : 0.8f * px;
}

float Font::descent(float px) const {
    return face_ ? float(face_->descent) * face_->scale(px) : -0.2f * px;
}

float Font::lineGap(float px) const {
    return face_ ? float(face_->lineGap) * face_->scale(px) : 0.f;
}

int Font::glyph(uint32_t codepoint) const {
    if (!face_) return 0;
    auto it = face_->glyphs.find(codepoint);
    if (it != face_->glyphs.end()) return it->second;
    int g = stbtt_FindGlyphIndex(&face_->info, int(codepoint));
    // A missing glyph is remembered too, as 0, so it is searched for once.
    face_->glyphs.emplace(codepoint, g);
    return g;
}

float Font::advance(int glyph, float px) const {
    if (!face_) return 0.6f * px;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &adv, &lsb);
    return float(adv) * face_->scale(px);
}

float Font::kerning(int left, int right, float px) const {
    if (!face_ || !left || !right) return 0.f;
    return float(stbtt_GetGlyphKernAdvance(&face_->info, left, right)) * face_->scale(px);
}

Font::Bitmap Font::rasterise(int glyph, float px) const {
    Bitmap b;
    if (!face_) return b;
    float s = face_->scale(px);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, s, s, &x0, &y0, &x1, &y1);
    // A glyph without ink, such as a space, returns width 0, which GlyphCache takes as nothing to
    // store.
    if (x1 <= x0 || y1 <= y0) return b;
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.left = x0;
    b.top = y0;
    b.alpha.assign(size_t(b.width) * b.height, 0);
    stbtt_MakeGlyphBitmap(&face_->info, b.alpha.data(), b.width, b.height, b.width, s, s, glyph);
    return b;
}

} // namespace gallop::ui

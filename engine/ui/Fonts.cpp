/*
 * Finds the regular and bold faces and keeps them for the whole process. The first get() for a
 * style walks the search folders and remembers the outcome, found or not; setSearchPaths() wipes
 * that memory so the next get() searches again.
 */
#include "engine/ui/Fonts.h"

#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace gallop::ui {
namespace {

struct Faces {
    // Unset means the usual folders.
    std::optional<std::vector<std::string>> folders;
    std::unique_ptr<Font> faces[2];
    bool tried[2] = {false, false};
};

Faces& faces() {
    static Faces f;
    return f;
}

const char* fileName(FontStyle style) {
    return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

} // namespace

std::vector<std::string> Fonts::searchPaths() {
    if (faces().folders) return *faces().folders;
    std::vector<std::string> out;
    if (char* base = SDL_GetBasePath()) {
        std::string b = base;
        // SDL allocates this string and the caller must free it.
        SDL_free(base);
        out.push_back(b + "assets/fonts");
        out.push_back(b + "../assets/fonts");
    }
    out.push_back("assets/fonts"); // an Android package's assets, or the working folder
    out.push_back("/usr/share/fonts/truetype/dejavu");
    return out;
}

void Fonts::setSearchPaths(std::vector<std::string> folders) {
    Faces& f = faces();
    if (folders.empty())
        f.folders.reset();
    else
        f.folders = std::move(folders);
    for (int i = 0; i < 2; ++i) {
        // This destroys the loaded fonts, so pointers that get() returned earlier must not be used
        // afterwards.
        f.faces[i].reset();
        f.tried[i] = false;
    }
}

const Font* Fonts::get(FontStyle style) {
    Faces& f = faces();
    int i = style == FontStyle::Bold ? 1 : 0;
    if (!f.tried[i]) {
        // Set before the search, so a failed one is not repeated at each call.
        f.tried[i] = true;
        for (const std::string& dir : searchPaths()) {
            auto font = std::make_unique<Font>();
            std::string path = dir + "/" + fileName(style);
            // Opening the file first passes quietly over folders without it. A file that opens but
            // does not load lets the search go on to the next folder.
            if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
                SDL_RWclose(rw);
                if (font->loadFile(path)) {
                    Log::info("ui: font ", path);
                    f.faces[i] = std::move(font);
                    break;
                }
            }
        }
        if (!f.faces[i]) Log::error("ui: font ", fileName(style), " not found; text draws as boxes");
    }
    return f.faces[i].get();
}

} // namespace gallop::ui

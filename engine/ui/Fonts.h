// The UI's two faces, DejaVu Sans and DejaVu Sans Bold, found on first use: in the assets folder
// next to the executable (or one folder up, where the build puts it), then in the system's fonts.
#pragma once

#include <string>
#include <vector>

namespace gallop::ui {

class Font;

enum class FontStyle { Regular, Bold };

class Fonts {
public:
    // Null when the face cannot be found or read (logged once); text then draws as boxes.
    static const Font* get(FontStyle style);
    // Folders to look in, in order; empty restores the usual ones. Forgets faces already loaded.
    static void setSearchPaths(std::vector<std::string> folders);
    static std::vector<std::string> searchPaths();
};

} // namespace gallop::ui

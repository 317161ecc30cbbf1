// Where the game's authored records (content/data/*.json) are read from at run time: next to the
// executable in the build's assets, or a folder named by GALLOP_CONTENT_DIR or set by a test.
#pragma once

#include <string>

namespace gallop::content {

class ContentFiles {
public:
    // The folder that holds levels.json and the other records.
    static std::string folder();
    // Overrides the folder (tests); an empty string goes back to the search.
    static void setFolder(std::string folder);
};

} // namespace gallop::content

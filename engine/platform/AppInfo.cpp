#include "engine/platform/AppInfo.h"

#include <SDL.h>
#include <filesystem>

#include "engine/core/Log.h"

#ifndef GALLOP_VERSION
#define GALLOP_VERSION "0.0.0"
#endif

namespace gallop {

const char* AppInfo::productName() {
    return "Gallop Trails";
}
const char* AppInfo::identifier() {
    return "io.gallop.trails";
}
const char* AppInfo::organization() {
    return "gallop";
}
const char* AppInfo::version() {
    return GALLOP_VERSION;
}

std::string AppInfo::dataDir(const std::string& override) {
    std::error_code ec;
    if (!override.empty()) {
        std::filesystem::create_directories(override, ec);
        if (ec) Log::error("cannot create data folder '", override, "': ", ec.message());
        return override;
    }
    if (char* path = SDL_GetPrefPath(organization(), "trails")) {
        std::string out = path;
        SDL_free(path);
        return out;
    }
    // No home folder to be had: keep going in the working folder rather than refuse to start.
    Log::error("no user data folder (", SDL_GetError(), "); using ./gallop-data");
    std::filesystem::create_directories("gallop-data", ec);
    return "gallop-data";
}

} // namespace gallop

/*
 * Supplies the app's fixed identity strings, builds store links from them, and picks the folder
 * for user data. The store links pass their id through the query escaping here, so a name with
 * spaces stays one value. The only state is the version service address, empty until set.
 */
#include "engine/platform/AppInfo.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"

#ifndef GALLOP_VERSION
// Must be a string literal when the build defines it, since version() returns it as a const char*.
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

const char* AppInfo::publisher() {
    return "Gallop Trails Studio";
}

namespace {
constexpr const char* kStore = "https://play.google.com";
} // namespace

std::string AppInfo::queryValue(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum and the hex indexes need non-negative values; UTF-8 is escaped
    // byte by byte.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: '&' is 0x26, giving "%26".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string AppInfo::storePage() {
    return std::string(kStore) + "/store/apps/details?id=" + queryValue(identifier());
}

std::string AppInfo::developerPage() {
    return std::string(kStore) + "/store/apps/developer?id=" + queryValue(publisher());
}

const char* AppInfo::privacyPolicy() {
    return "https://gallop-trails.github.io/privacy.html";
}

namespace {
// No publisher's service is known to this build; the command line (or a test) names one.
std::string& versionServiceAddress() {
    static std::string address;
    return address;
}
} // namespace

const std::string& AppInfo::versionService() {
    return versionServiceAddress();
}

// Changes the string that versionService() returns by reference, so a reference kept from earlier
// sees the new address.
void AppInfo::setVersionService(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    versionServiceAddress() = std::move(address);
}

std::string AppInfo::dataDir(const std::string& override) {
    std::error_code ec;
    if (!override.empty()) {
        std::filesystem::create_directories(override, ec);
        // Only logged: the caller still gets the path and meets the failure when writing there.
        if (ec) Log::error("cannot create data folder '", override, "': ", ec.message());
        return override;
    }
    // SDL creates this folder itself; changing either name would leave existing saves behind in
    // the old one.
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

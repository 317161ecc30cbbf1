// The app's identity in one record: product name, package identifier, version, the publisher and
// its store and web pages, and the folder where saves and logs live.
#pragma once

#include <string>

namespace gallop {

struct AppInfo {
    static const char* productName();  // "Gallop Trails"
    static const char* identifier();   // "io.gallop.trails"
    static const char* organization(); // the folder name above ours in the user's data folder
    static const char* version();
    // The publisher's name as the app store knows it, and the pages the home screen opens.
    static const char* publisher();
    static std::string storePage();     // this app's page in the store
    static std::string developerPage(); // the publisher's other games
    static const char* privacyPolicy();
    // A query value as web services expect it: letters, digits and -._~ as they are, spaces as
    // '+', everything else escaped.
    static std::string queryValue(const std::string& s);
    // The publisher's version service, scheme and host ("https://host[:port]") without a path;
    // empty when there is none to ask.
    static const std::string& versionService();
    static void setVersionService(std::string address);
    // The user's data folder for this app, created when missing; `override` wins when not empty.
    static std::string dataDir(const std::string& override = {});
};

} // namespace gallop

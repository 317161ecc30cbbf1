// Compares the installed version of the app with the one the publisher's version service reports
// for its package, and logs both. It lives across scenes; its check runs once when it starts and
// again every 3 s of real time after a failed request, until an answer comes. Versions are
// folded into one number each (see Fold) and compared as numbers.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/HttpClient.h"

namespace gallop::game {

class VersionManager : public Component {
    GALLOP_COMPONENT(VersionManager)
public:
    static inline Ref<VersionManager> _instance;
    static constexpr float kRetrySeconds = 3.f;

    std::string installedVersionString;
    std::string onlineVersionString;
    int installedVersion = 0;
    int onlineVersion = 0;
    bool parsingFailed = false;
    bool onlineVersionFetched = false;
    // A trust anchor beside the system's (a test's own server); empty in the game.
    std::string caFile;

    // The live manager, made on an object of its own that outlives scenes when there is none.
    static VersionManager* Instance();
    bool HasReliableInfo() const { return onlineVersionFetched && !parsingFailed; }
    bool UpdateAvailable() const { return installedVersion < onlineVersion; }

    // The dotted version as one number: each part that reads as a signed 32-bit decimal (white
    // space around it and a sign allowed) makes number * 10 + part, wrapping on overflow; a part
    // that does not read sets `failed` and is skipped. So 1.0.5 is 105, and 1.10.2 is 202 as 2.0.2.
    static int Fold(const std::string& version, bool& failed);
    // The request's address on the service: "/get_version.php?package=" and the app's package.
    static std::string RequestUrl();

    Routine CheckVersion();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    HttpClient::RequestId request_ = 0;
    std::optional<HttpAnswer> answer_;
};

} // namespace gallop::game

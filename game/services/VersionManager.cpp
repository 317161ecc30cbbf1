#include "game/services/VersionManager.h"

#include <cstdint>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"

namespace gallop::game {

GALLOP_REGISTER(VersionManager, .routine("CheckVersion", &VersionManager::CheckVersion)
                                    .property("installedVersion", &VersionManager::installedVersion)
                                    .property("onlineVersion", &VersionManager::onlineVersion)
                                    .getter("HasReliableInfo", &VersionManager::HasReliableInfo)
                                    .getter("UpdateAvailable", &VersionManager::UpdateAvailable))

namespace {

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A signed 32-bit decimal with white space around it; nothing for anything else, overflow included.
std::optional<int32_t> readPart(const std::string& s) {
    size_t i = 0, end = s.size();
    while (i < end && isSpace(s[i])) ++i;
    while (end > i && isSpace(s[end - 1])) --end;
    bool negative = false;
    if (i < end && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == end) return std::nullopt;
    int64_t value = 0;
    for (; i < end; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return int32_t(value);
}

} // namespace

int VersionManager::Fold(const std::string& version, bool& failed) {
    uint32_t number = 0; // unsigned, so the wrap on overflow is defined
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        const std::string part =
            version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (auto v = readPart(part))
            number = number * 10u + uint32_t(*v);
        else
            failed = true;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return int(int32_t(number));
}

std::string VersionManager::RequestUrl() {
    return AppInfo::versionService() +
           "/get_version.php?package=" + AppInfo::queryValue(AppInfo::identifier());
}

VersionManager* VersionManager::Instance() {
    if (VersionManager* v = _instance.get()) return v;
    BuildScope scope;
    Entity* e = Entity::create("VersionManager");
    keepAcrossScenes(e);
    return e->addComponent<VersionManager>();
}

void VersionManager::onCreate() {
    if (entity().scene() != &World::get().persistentScene()) keepAcrossScenes(&entity());
    _instance = this;
}

void VersionManager::onStart() {
    startRoutine(CheckVersion());
}

void VersionManager::onDestroy() {
    if (request_) HttpClient::cancel(request_);
    request_ = 0;
}

Routine VersionManager::CheckVersion() {
    installedVersionString = AppInfo::version();
    installedVersion = Fold(installedVersionString, parsingFailed);
    Log::info("Installed Version: ", installedVersion);
    if (AppInfo::versionService().empty()) {
        Log::info("version: no version service is set; the online version is not asked for");
        co_return;
    }

    HttpGet get;
    get.url = RequestUrl();
    get.caFile = caFile;
    answer_.reset();
    request_ = HttpClient::get(get, [self = Ref<VersionManager>(this)](const HttpAnswer& a) {
        if (VersionManager* v = self.get()) v->answer_ = a;
    });
    while (!answer_) co_await NextFrame{};
    request_ = 0;
    const HttpAnswer answer = std::move(*answer_);
    answer_.reset();

    if (!answer.ok()) {
        Log::error("ERROR: ", answer.error);
        co_await RealSeconds{kRetrySeconds};
        startRoutine(CheckVersion());
        co_return;
    }
    if (answer.body.size() >= 2) {
        onlineVersionString = answer.body;
        onlineVersion = Fold(onlineVersionString, parsingFailed);
        onlineVersionFetched = true;
    }
    Log::info("Online Version: ", onlineVersion);
}

} // namespace gallop::game

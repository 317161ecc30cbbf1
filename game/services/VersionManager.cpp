/*
 * One routine does the whole check: it folds the installed version, sends the request, waits frame
 * by frame until the callback fills answer_, and stores what HasReliableInfo and UpdateAvailable
 * read. Both folds share parsingFailed, so an unreadable part in either version makes the result
 * unreliable.
 */
#include "game/services/VersionManager.h"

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
    // A manager that was placed in an ordinary scene is moved out of it here, and becomes the one
    // that Instance() returns.
    if (entity().scene() != &World::get().persistentScene()) keepAcrossScenes(&entity());
    _instance = this;
}

void VersionManager::onStart() {
    startRoutine(CheckVersion());
}

void VersionManager::onDestroy() {
    // request_ is 0 when nothing is in flight, so only a request still running is cancelled.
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
        // The retry is a fresh routine that starts again from the installed version, and this one
        // ends, so the checks follow one another without nesting.
        startRoutine(CheckVersion());
        co_return;
    }
    // A body shorter than two bytes is passed over, even a lone "7": onlineVersionFetched stays
    // false and the info does not count as reliable.
    if (answer.body.size() >= 2) {
        onlineVersionString = answer.body;
        onlineVersion = Fold(onlineVersionString, parsingFailed);
        onlineVersionFetched = true;
    }
    Log::info("Online Version: ", onlineVersion);
}

} // namespace gallop::game

/*
 * Starts the analytics dependency check and passes it the handler for the answer; any status but
 * Available is logged and leaves the handle and the collection switch untouched.
 */
#include "game/menus/AnalyticsSetup.h"

#include "engine/core/Log.h"

namespace gallop::game {

void AnalyticsSetup::start() {
    Analytics::checkDependencies(answered);
}

void AnalyticsSetup::answered(DependencyStatus status, const std::string& detail) {
    if (status != DependencyStatus::Available) {
        Log::error("analytics: could not resolve all dependencies: ", detail);
        return;
    }
    app = Analytics::defaultApp();
    Log::error("analytics: dependencies resolved: ", detail);
    Analytics::setCollectionEnabled(true);
}

} // namespace gallop::game

// Starts the analytics dependency check when the home scene comes up and, when it answers yes,
// keeps the app handle and switches collection on. The answer touches no scene object.
#pragma once

#include "engine/platform/Analytics.h"

namespace gallop::game {

class AnalyticsSetup {
public:
    static void start();
    // What the answer does; the check calls it on the main thread.
    static void answered(DependencyStatus status, const std::string& detail);
    // The handle kept from the last answer that said yes.
    static inline AnalyticsApp app;
};

} // namespace gallop::game

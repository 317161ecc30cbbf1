/*
 * Measures the memory at creation, applies a matching quality and stores the tier for Settings to
 * read.
 */
#include "game/menus/deviceinfo.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/platform/Device.h"
#include "game/menus/GraphicsQuality.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"

namespace gallop::game {

GALLOP_REGISTER(deviceinfo)

deviceinfo::Tier deviceinfo::tierFor(int memoryMB) {
    // Each bound belongs to the tier above: 3699 MB gives {0, 0}, 3700 MB gives {1, 1}.
    if (memoryMB < 3700) return {0, 0};
    if (memoryMB < 5700) return {1, 1};
    return {3, 2};
}

void deviceinfo::onCreate() {
    const int mb = Device::memoryMB();
    Log::info("device memory: ", mb, " MB");
    const Tier t = tierFor(mb);
    GraphicsQuality::apply(t.quality);
    Progress::setInt(keys::ramLevel, t.ramLevel);
}

} // namespace gallop::game

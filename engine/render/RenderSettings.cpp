/*
 * Holds one shared settings object, which reset() overwrites in place, so references stay valid.
 */
#include "engine/render/RenderSettings.h"

namespace gallop {

RenderSettings& RenderSettings::get() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::reset() {
    get() = RenderSettings{};
}

} // namespace gallop

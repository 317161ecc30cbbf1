#include "engine/render/Graphics.h"

#include <algorithm>
#include <atomic>

namespace gallop {
namespace {
// Read by worker threads that paint textures for a scene being prepared.
std::atomic<int> gQuality{1};
} // namespace

int Graphics::quality() {
    return gQuality.load();
}

void Graphics::setQuality(int level) {
    gQuality.store(std::clamp(level, 0, 2));
}

int Graphics::shadowMapSize() {
    static constexpr int sizes[] = {0, 1024, 2048};
    return sizes[quality()];
}

int Graphics::msaaSamples() {
    return quality() >= 2 ? 4 : 1;
}

int Graphics::textureSize(int highSize) {
    static constexpr int shift[] = {2, 1, 0};
    return std::max(highSize >> shift[quality()], 16);
}

bool Graphics::moreScenery() {
    return quality() >= 2;
}

} // namespace gallop

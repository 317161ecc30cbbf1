/*
 * Keeps the process-wide table of images, which owns each one from add until remove. Pointers
 * handed out by find and edit are borrowed and die with the image's removal; an unknown id yields
 * null.
 */
#include "engine/ui/Images.h"

#include <map>
#include <memory>

namespace gallop::ui {
namespace {

struct Store {
    // Node-based, so an ImageData pointer stays valid while other images come and go.
    std::map<uint32_t, std::unique_ptr<ImageData>> images;
    uint32_t nextId = 1;
};

Store& store() {
    static Store s;
    return s;
}

} // namespace

uint32_t Images::add(ImageData image) {
    Store& s = store();
    image.id = s.nextId++;
    // A new image starts at version 1 at the lowest, so it already counts as risen for a reader
    // that starts from 0.
    if (image.version == 0) image.version = 1;
    auto owned = std::make_unique<ImageData>(std::move(image));
    // Read before the move below, which leaves `owned` null.
    uint32_t id = owned->id;
    s.images[id] = std::move(owned);
    return id;
}

const ImageData* Images::find(uint32_t id) {
    auto& m = store().images;
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second.get();
}

ImageData* Images::edit(uint32_t id) {
    return const_cast<ImageData*>(find(id));
}

void Images::remove(uint32_t id) {
    store().images.erase(id);
}

std::vector<uint32_t> Images::ids() {
    std::vector<uint32_t> out;
    for (auto& [id, image] : store().images) out.push_back(id);
    return out;
}

} // namespace gallop::ui

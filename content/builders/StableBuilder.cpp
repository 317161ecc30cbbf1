#include "content/builders/StableBuilder.h"
#include "content/prefabs/ContactShadow.h"

#include "animal/HorseFactory.h"
#include "animal/HorseLayout.h"
#include "animal/HorseModel.h"
#include "animal/MAnimal.h"
#include "animal/MAnimalInput.h"
#include "animal/MRider.h"
#include "content/builders/FenceBuilder.h"
#include "content/records/ArenaPlan.h"
#include "content/records/StableBook.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace gallop::content {

const char* const StableBuilder::kTackOrder[4] = {HorseLayout::kSaddle, HorseLayout::kLegWraps,
                                                  HorseLayout::kSaddleCloth, HorseLayout::kBridle};

namespace {

// A tack piece of a horse's model; an empty stand-in (logged) when the model has none, so the
// ride's tack arrays always hold their four pieces.
Entity* tackPiece(Entity& horse, const char* piece) {
    const std::string path = std::string("Model/Tack/") + piece;
    if (Entity* e = horse.find(path)) return e;
    Log::error("content: horse '", horse.name(), "' has no ", path, "; an empty piece stands in");
    Entity* e = Entity::create(piece, &horse);
    e->setActive(false);
    return e;
}

HorseLook lookOf(const HorseRecord& h) {
    HorseLook look;
    look.coat = h.coat;
    look.accent = h.accent;
    look.tackShown = false;
    return look;
}

} // namespace

std::vector<Ref<Entity>> StableBuilder::tackPieces(Entity& horse) {
    std::vector<Ref<Entity>> pieces;
    for (const char* piece : kTackOrder) pieces.emplace_back(tackPiece(horse, piece));
    return pieces;
}

void StableBuilder::prepare(const StableBook& stable) {
    for (const HorseRecord& h : stable.horses) HorseModel::prepare(lookOf(h));
}

StableObjects StableBuilder::build(const StableBook& stable, const ArenaPlan& arena, int selectedHorse) {
    StableObjects out;
    const Vec3 start(arena.start.x, 0.f, arena.start.y);
    for (size_t i = 0; i < stable.horses.size(); ++i) {
        const HorseRecord& h = stable.horses[i];
        Entity* horse = Entity::create(h.name);
        horse->transform().setPosition(start);
        horse->transform().setEuler({0.f, arena.startHeading, 0.f});
        // A round is ridden at the canter: it clears every fence and leaves time for the turns.
        HorseOptions options;
        options.startSpeedIndex = 3;
        MAnimal* animal = HorseFactory::addLocomotion(*horse, options);
        // Poles and wings are never ground, or a horse over a fence would stand on its top pole.
        animal->groundMask &= ~Physics::layerBit(FenceBuilder::kFenceLayer);
        // The keyboard rides the horse until the game's own steering takes over.
        horse->addComponent<MAnimalInput>();
        HorseModel::addTo(*horse, lookOf(h));
        ContactShadow::addTo(*horse, lookOf(h).withersHeight);
        if (i < 5) out.saddles.push_back(tackPieces(*horse));
        horse->setActive(false);
        out.horses.emplace_back(horse);
    }

    // The player's rider waits beside the start in the selected horse's colours; the opponents'
    // riders belong to the lap race and stay hidden here.
    const size_t chosen = size_t(std::clamp(selectedHorse, 0, int(stable.horses.size()) - 1));
    const HorseRecord& mine = stable.horses[chosen];
    auto rider = [&](const std::string& name, const HorseRecord& colours) {
        MRider* r = HorseModel::makeRider(name, lookOf(colours), nullptr, false);
        Entity& e = r->entity();
        const float side = arena.startHeading * kDeg2Rad;
        e.transform().setPosition(start + Vec3(-std::cos(side), 0.f, std::sin(side)) * 1.2f);
        e.transform().setEuler({0.f, arena.startHeading, 0.f});
        e.setActive(false);
        return Ref<Entity>(&e);
    };
    out.riders.push_back(rider("RivalRider2", stable.horses[(chosen + 2) % stable.horses.size()]));
    out.riders.push_back(rider("PlayerRider", mine));
    out.riders.push_back(rider("RivalRider1", stable.horses[(chosen + 1) % stable.horses.size()]));
    return out;
}

} // namespace gallop::content

/*
 * Builds one hidden figure for each horse in the stable book and each rider in the price list, and
 * hands them back with the camera component that browses the horses. Every horse shares one spot
 * and every rider another, so only one of each kind should be active at a time. The camera also
 * receives the horse list and the tack of the first five horses.
 */
#include "content/builders/ShowroomStage.h"
#include "content/prefabs/ContactShadow.h"

#include "animal/HorseFactory.h"
#include "animal/HorseModel.h"
#include "animal/MRider.h"
#include "content/builders/StableBuilder.h"
#include "content/records/PriceList.h"
#include "content/records/StableBook.h"
#include "game/menus/HomeCamera.h"

namespace gallop::content {

namespace {
// Right of centre, leaving the left of the screen to the menus.
const Vec3 kSpot{0.f, 0.05f, 0.f};
constexpr float kHeading = -115.f;
// A rider stands a step nearer the camera, turned to it.
const Vec3 kRiderSpot{-0.9f, 0.05f, -1.2f};
constexpr float kRiderHeading = -160.f;
// Withers height at the authored scale: 1.6 / 1.5 is about 1.07 as built, which scale 1.5 brings
// back to 1.6 and scale 1.25 to about 1.33.
constexpr float kWithers = 1.6f;
} // namespace

// Horses and riders are created without a parent, so switching the "Showroom" entity off does not
// hide them.
ShowroomObjects ShowroomStage::build(const StableBook& stable, const PriceList& prices) {
    ShowroomObjects out;
    Entity* stage = Entity::create("Showroom");
    out.camera = stage->addComponent<game::HomeCamera>();
    std::vector<Ref<Entity>>* saddles[5] = {&out.camera->Horse1Saddle, &out.camera->Horse2Saddle,
                                            &out.camera->Horse3Saddle, &out.camera->Horse4Saddle,
                                            &out.camera->Horse5Saddle};
    // Built small so that the showroom's scales (1.25 to 1.5) give a horse of the stable's height.
    const float small = kWithers / kAuthoredScale;
    for (size_t i = 0; i < stable.horses.size(); ++i) {
        const HorseRecord& h = stable.horses[i];
        Entity* horse = Entity::create(h.name);
        horse->transform().setPosition(kSpot);
        horse->transform().setEuler({0.f, kHeading, 0.f});
        horse->transform().setLocalScale(Vec3(kAuthoredScale));
        HorseOptions options;
        options.withersHeight = small;
        HorseFactory::addLocomotion(*horse, options);
        HorseModel::addTo(*horse, HorseLook{h.coat, h.accent, small, false});
        ContactShadow::addTo(*horse, small);
        // Must follow HorseModel::addTo: the pieces are looked up under the model, and a missing
        // one is logged and replaced by an empty entity. The bound matches the five saddle lists,
        // so a sixth horse gets none.
        if (i < 5) *saddles[i] = StableBuilder::tackPieces(*horse);
        horse->setActive(false);
        out.horses.emplace_back(horse);
    }
    // Filled in stable-book order, so index i means the same horse in the book, this list and the
    // saddle lists.
    out.camera->horses = out.horses;

    for (const RiderOffer& r : prices.riders) {
        HorseLook look;
        // Only the accent comes from the offer; the rest of the look keeps its defaults.
        look.accent = r.accent;
        MRider* rider = HorseModel::makeRider("Rider" + r.name, look, nullptr, false);
        Entity& e = rider->entity();
        e.transform().setPosition(kRiderSpot);
        e.transform().setEuler({0.f, kRiderHeading, 0.f});
        e.setActive(false);
        out.riders.emplace_back(&e);
    }
    return out;
}

} // namespace gallop::content

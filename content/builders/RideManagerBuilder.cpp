/*
 * Fills a new ride manager from the scene's parts, moving the lists out of the bundle it took by
 * value, and from the HUD, which must already be built because its stamina bar and tutorial are
 * read here.
 */
#include "content/builders/RideManagerBuilder.h"

#include "content/builders/RideHud.h"
#include "engine/core/Log.h"
#include "game/ride/GameManager.h"

namespace gallop::content {

game::GameManager* RideManagerBuilder::build(RideManagerParts parts, const RideHud& hud) {
    Entity* e = Entity::create("GameManager");
    auto* gm = e->addComponent<game::GameManager>();
    gm->chapters = {parts.sharedContent, parts.raceContent};
    gm->horses = std::move(parts.stable.horses);
    gm->riders = std::move(parts.stable.riders);
    // The manager has a separate field per saddle list, so this table turns a stable index into
    // one: index 2 fills Horse3Saddle. With fewer than five lists the remaining fields stay
    // untouched.
    std::vector<Ref<Entity>>* saddles[5] = {&gm->Horse1Saddle, &gm->Horse2Saddle, &gm->Horse3Saddle,
                                            &gm->Horse4Saddle, &gm->Horse5Saddle};
    for (size_t i = 0; i < 5 && i < parts.stable.saddles.size(); ++i)
        *saddles[i] = std::move(parts.stable.saddles[i]);
    gm->levelsData = std::move(parts.levels);
    gm->Envir = std::move(parts.envir);
    gm->AIHorses = std::move(parts.opponents);
    gm->waypoints = parts.waypoints;
    gm->Hudles = std::move(parts.hudles);
    // Without a clock the manager keeps its own Chapter3Time.
    if (parts.clock) gm->Chapter3Time = *parts.clock;
    gm->Slider = hud.staminaBar;
    gm->CPTutorial = hud.cpTutorial;
    if (!gm->CPTutorial) {
        Log::error("ride manager: the ride display has no first-hurdle tutorial; an empty one stands in");
        Entity* tutorial = Entity::create("CPTutorial");
        tutorial->setActive(false);
        gm->CPTutorial = tutorial;
    }
    return gm;
}

} // namespace gallop::content

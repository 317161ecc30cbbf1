// The showroom: one horse at a time on the home scene's stage, with its info panel, rank bar, size
// and tack. It owns the horse ranks (seeded once on the first run, raised from the show-jumping
// levels done each time the home scene comes up), announces newly earned tack, keeps the horse
// the player picked for the rides and the shop, and opens the level panel straight away when a
// ride ended with Next.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ride/RideSelection.h"
#include "game/ui/HomeReturn.h"

namespace gallop::game {

class HomePanels;

class HomeCamera : public Component {
    GALLOP_COMPONENT(HomeCamera)
public:
    // Opens the level panel of the chapter ridden when a ride ended with Next.
    Ref<HomePanels> panels;
    std::vector<Ref<Entity>> horses;     // all hidden at first; the index is the horse index
    std::vector<Ref<Entity>> horsesInfo; // one info panel a horse
    // The tack of horses 0 to 4, four pieces each.
    std::vector<Ref<Entity>> Horse1Saddle, Horse2Saddle, Horse3Saddle, Horse4Saddle, Horse5Saddle;

    // One storage with the ride scenes' selection and the ride's Next flag.
    static inline int& horseIndex = RideSelection::horseIndex;
    static inline bool& selectLevel = HomeReturn::selectLevel;

    Ref<ui::Text> UnlockNotifyer; // its parent is the notice panel
    Ref<ui::Image> AchImg;
    std::vector<std::string> AchRanked; // sprites by achievement number, 1 to 4 used
    // The rank bar of the horse on show at start; each optional.
    Ref<ui::Image> RankImg;
    // Ours: a rank bar in every info panel, each filled from its own horse at start, so a browse
    // shows each horse's own rank.
    std::vector<Ref<ui::Image>> rankBars;
    Ref<ui::Image> RankNotify, RankBBG;
    float RankNotifyTime = 3.f;

    void Next();
    void Previous();
    void DisableNotifyer();
    void EquipAch();
    void DelayStart();

    // The stored rank of horse INDEX (0 for a horse that is not on the stage).
    int rankOf(int index) const;
    const std::vector<Ref<Entity>>& saddles(int horse) const;

    void onStart() override;
    void onUpdate() override;

private:
    Entity* horse(int index) const;
    void seedRanks();
    void setRankBar(ui::Image* bar, int rank, bool logStep) const;
    void showHorse(bool on);
    void scaleShown();
    void tackAndAchievements();
    void browse(int step);
    void showNotice(int achievement);
};

} // namespace gallop::game

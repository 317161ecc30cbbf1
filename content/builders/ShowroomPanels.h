// What the showroom and the shop put on the home screen: the browse arrows, one info card a horse
// (name, coat, rank and stamina bars, a lock with the price or a tick once owned) and the SHOP
// button on the main menu; the horse and rider shop panels; the short-cash dialog; the
// achievement notice and the first-run rank notice. Each control answers taps, the mouse, keys
// and the gamepad's focus alike.
#pragma once

namespace gallop {
class Entity;
}

namespace gallop::game {
class HomePanels;
}

namespace gallop::content {

struct ShowroomObjects;
class StableBook;
class PriceList;

namespace showroomnames {
inline constexpr const char* previousHorse = "PreviousHorse";
inline constexpr const char* nextHorse = "NextHorse";
inline constexpr const char* shopButton = "ShopButton";
inline constexpr const char* horseShop = "HorseShop";
inline constexpr const char* riderShop = "RiderShop";
inline constexpr const char* buyButton = "BuyButton";
inline constexpr const char* rideButton = "RideButton";
inline constexpr const char* ridersButton = "RidersButton";
inline constexpr const char* horsesButton = "HorsesButton";
inline constexpr const char* shortCash = "ShortCash";
inline constexpr const char* achievement = "AchievementNotice";
inline constexpr const char* rankNotice = "RankNotify";
} // namespace showroomnames

class ShowroomPanels {
public:
    // CANVAS is the home scene's canvas, with the main menu and the other panels already on it.
    static void build(Entity* canvas, game::HomePanels& panels, ShowroomObjects& stage,
                      const StableBook& stable, const PriceList& prices);
    // Puts the dialogs and notices last on CANVAS, so they dim and hold off everything else on
    // the home screen, whatever was added after them.
    static void raiseDialogs(Entity* canvas);
};

} // namespace gallop::content

// What the home screen adds around its menu: the cash balance in the top corner (always shown),
// the round buttons for settings, rating, sharing and quitting, Esc on the main menu asking
// before quitting, the panels those open, and a click for every button.
#pragma once

namespace gallop {
class Entity;
}

namespace gallop::content {

namespace actionnames {
inline constexpr const char* cash = "Cash";
inline constexpr const char* settings = "SettingsAction";
inline constexpr const char* rate = "RateAction";
inline constexpr const char* share = "ShareAction";
inline constexpr const char* quit = "QuitAction";
} // namespace actionnames

// CANVAS is the home scene's canvas, MAINMENU its main menu panel; call once the menu's other
// panels are built, so the cash and the dialogs draw over them.
void addHomeActions(Entity* canvas, Entity* mainMenu);

} // namespace gallop::content

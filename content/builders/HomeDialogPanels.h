// The panels that open over the home menu: settings (sound, steering, graphics, easier to see, and
// the publisher's pages), the rating panel, and the question before quitting. All in the look of
// the ride screens, reachable by touch, mouse, keys and gamepad; Esc or B closes each.
#pragma once

namespace gallop {
class Entity;
}

namespace gallop::game {
class Home;
class HomeDialogs;
} // namespace gallop::game

namespace gallop::content {

namespace dialognames {
inline constexpr const char* settings = "SettingsPanel";
inline constexpr const char* rate = "RatePanel";
inline constexpr const char* quit = "QuitPanel";
inline constexpr const char* close = "Close";
inline constexpr const char* music = "MusicSwitch";
inline constexpr const char* effects = "EffectsSwitch";
inline constexpr const char* musicLevel = "MusicLevel";
inline constexpr const char* effectsLevel = "EffectsLevel";
inline constexpr const char* wheel = "Controls_wheel";
inline constexpr const char* tilt = "Controls_tilt";
inline constexpr const char* buttons = "Controls_buttons";
inline constexpr const char* invert = "InvertSwitch";
inline constexpr const char* low = "QualityLow";
inline constexpr const char* medium = "QualityMedium";
inline constexpr const char* high = "QualityHigh";
inline constexpr const char* colourSafe = "JumpCueShapesSwitch";
inline constexpr const char* textSize = "TextSize"; // followed by 0, 1 or 2
inline constexpr const char* moreGames = "MoreGames";
inline constexpr const char* privacy = "Privacy";
inline constexpr const char* star = "Star"; // followed by 1 to 5
inline constexpr const char* feedback = "Feedback";
inline constexpr const char* rateButton = "RateButton";
inline constexpr const char* stay = "Stay";
inline constexpr const char* quitButton = "QuitButton";
} // namespace dialognames

Entity* settingsPanel(Entity* canvas, game::HomeDialogs& dialogs, game::Home& home);
Entity* ratePanel(Entity* canvas, game::HomeDialogs& dialogs);
Entity* quitPanel(Entity* canvas, game::HomeDialogs& dialogs, game::Home& home);

} // namespace gallop::content

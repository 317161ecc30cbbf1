// The home scene, where the app opens: the chosen horse standing in a paddock, and over it the
// menu that leads into every ride (the main menu, the chapter cards, each chapter's levels).
#pragma once

#include <any>

namespace gallop {
class Scene;
}

namespace gallop::content {

// Names the menu's parts go by, for the scene's checks.
namespace homenames {
inline constexpr const char* canvas = "Canvas";
inline constexpr const char* mainMenu = "MainMenu";
inline constexpr const char* playButton = "Play";
inline constexpr const char* chapterPanel = "ChapterPanel";
inline constexpr const char* startButton = "Start";
inline constexpr const char* nextButton = "NextChapter";
inline constexpr const char* previousButton = "PreviousChapter";
inline constexpr const char* freeRoamButton = "FreeRoamRide";
inline constexpr const char* levelPanel1 = "LevelPanel1";
inline constexpr const char* levelPanel2 = "LevelPanel2";
} // namespace homenames

void buildHome(gallop::Scene& scene, std::any& assets);

} // namespace gallop::content

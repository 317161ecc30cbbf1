#include "content/Content.h"

#include "content/prefabs/AudioManagerPrefab.h"
#include "content/prefabs/ServicePrefabs.h"
#include "content/records/ChapterLevels.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/FreeRoamScene.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/StableScene.h"
#include "engine/core/Scenes.h"

namespace gallop::content {

void registerAll() {
    // Before any scene: the menus, the command line's ride choice and the bot count the levels.
    ChapterLevels::publish();
    // Build indices follow the order a player meets the scenes.
    Scenes::add("Home", 0, buildHome);
    Scenes::add("PlayScene", 1, buildPlayScene, preparePlayScene);
    Scenes::add("RaceScene", 2, buildRaceScene, prepareRaceScene);
    Scenes::add("FreeRoam", 3, buildFreeRoam, prepareFreeRoam);
    // Not one of the game's: a showcase of the engine, opened with --scene Demo.
    Scenes::add("Demo", 10, buildDemo, prepareDemo);
    // The animal controller's sandbox, opened with --scene Stable.
    Scenes::add("Stable", 11, buildStable, prepareStable);

    registerAudioManagerPrefab();
    registerServicePrefabs();
}

} // namespace gallop::content

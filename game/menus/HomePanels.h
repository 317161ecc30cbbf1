// Which of the home menu's panels is up: the main menu, the chapter panel, a chapter's level
// panel or the horse and rider shops, and the way between them (PLAY, START, SHOP, back). A ride
// that ended with Next comes back straight to the level panel of its chapter.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/menus/ChapterSelection.h"
#include "game/menus/HorseSelection.h"

namespace gallop::game {

class HomePanels : public Component {
    GALLOP_COMPONENT(HomePanels)
public:
    Ref<Entity> mainMenu;
    Ref<Entity> chapterPanel;
    std::vector<Ref<Entity>> levelPanels; // entry 0 for chapter 1, 1 for chapter 2
    Ref<ChapterSelection> chapterSelection;
    Ref<Entity> horseShop, riderShop; // each optional
    Ref<HorseSelection> horseSelection;

    // Rides the horse on show when it is the player's; otherwise the horse shop offers it.
    void Play();
    void OpenChapters();
    void OpenHorseShop();
    void OpenRiderShop();
    // Goes on with the card on show: its level panel.
    void StartChapter();
    void OpenFreeRoam();
    void BackToMenu();
    void BackToChapters();

    // The panel up now, for the focus and for checks.
    Entity* shown() const;

    // The first panel: the level panel of the chapter ridden when a ride ended with Next, else the
    // main menu. The showroom asks for it in its own start; only the first ask counts.
    void openOnStart();

    void onStart() override;

private:
    bool opened_ = false;
    void showOnly(Entity* panel);
    void focusMarkedLevel(Entity* panel);
    bool bannerAside_ = false;
};

} // namespace gallop::game

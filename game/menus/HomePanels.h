// Which of the home menu's panels is up: the main menu, the chapter panel or a chapter's level
// panel, and the way between them (PLAY, START, back). A ride that ended with Next comes back
// straight to the level panel of its chapter.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/menus/ChapterSelection.h"

namespace gallop::game {

class HomePanels : public Component {
    GALLOP_COMPONENT(HomePanels)
public:
    Ref<Entity> mainMenu;
    Ref<Entity> chapterPanel;
    std::vector<Ref<Entity>> levelPanels; // entry 0 for chapter 1, 1 for chapter 2
    Ref<ChapterSelection> chapterSelection;

    void OpenChapters();
    // Goes on with the card on show: its level panel.
    void StartChapter();
    void OpenFreeRoam();
    void BackToMenu();
    void BackToChapters();

    // The panel up now, for the focus and for checks.
    Entity* shown() const;

    void onStart() override;

private:
    void showOnly(Entity* panel);
    void focusMarkedLevel(Entity* panel);
};

} // namespace gallop::game

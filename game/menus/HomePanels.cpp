/*
 * Switches the home scene between its panels by activating one and deactivating the others. Each
 * switch here goes through showOnly, which then moves the focus to a level button if the panel has
 * one and tells the ads manager when the banner must go or return. The panel that is up is not
 * stored: shown() reads it back from the active flags. The chapter choice is handed to
 * ChapterSelection, while the chapter and level to come back to are read from GameManager.
 */
#include "game/menus/HomePanels.h"

#include "engine/core/Register.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuLinks.h"
#include "game/ride/GameManager.h"
#include "game/ui/HomeReturn.h"

namespace gallop::game {

GALLOP_REGISTER(HomePanels, .method("OpenChapters", &HomePanels::OpenChapters)
                                .method("StartChapter", &HomePanels::StartChapter)
                                .method("OpenFreeRoam", &HomePanels::OpenFreeRoam)
                                .method("Play", &HomePanels::Play)
                                .method("OpenHorseShop", &HomePanels::OpenHorseShop)
                                .method("OpenRiderShop", &HomePanels::OpenRiderShop)
                                .method("BackToMenu", &HomePanels::BackToMenu)
                                .method("BackToChapters", &HomePanels::BackToChapters))

void HomePanels::onStart() {
    openOnStart();
}

void HomePanels::openOnStart() {
    // The flag is set before anything is shown, so a later call, from onStart or elsewhere, cannot
    // pull the player off a panel opened since.
    if (opened_) return;
    opened_ = true;
    const int chapter = GameManager::ChapterNo;
    // With two level panels, ChapterNo 2 opens entry 1, while ChapterNo 3 has no entry and falls
    // through to the main menu. Both ways clear the request, so it serves one return only.
    if (HomeReturn::selectLevel && chapter >= 1 && size_t(chapter) <= levelPanels.size()) {
        HomeReturn::selectLevel = false;
        showOnly(levelPanels[size_t(chapter - 1)].get());
        return;
    }
    HomeReturn::selectLevel = false;
    showOnly(mainMenu.get());
}

void HomePanels::Play() {
    const HorseSelection* shop = horseSelection.get();
    // A horse without a price counts as not purchased and leads to the shop too. If the shop or
    // its HorseSelection is not set, PLAY goes on to the chapters.
    if (shop && horseShop && !shop->HorsePurchased())
        OpenHorseShop();
    else
        OpenChapters();
}

void HomePanels::OpenHorseShop() {
    if (horseShop) showOnly(horseShop.get());
}

void HomePanels::OpenRiderShop() {
    if (riderShop) showOnly(riderShop.get());
}

void HomePanels::OpenChapters() {
    showOnly(chapterPanel.get());
    if (ChapterSelection* c = chapterSelection.get()) c->chapter3bar();
}

void HomePanels::StartChapter() {
    ChapterSelection* c = chapterSelection.get();
    if (!c) return;
    const int chapter = ChapterSelection::chapterIndex + 1;
    // The chapter is set before its panel comes up, because LevelSelection reads the chosen
    // chapter when it is enabled. chapterIndex counts from 0, so index 1 sets chapter 2 and shows
    // entry 1.
    c->SetChapter(chapter);
    if (chapter >= 1 && size_t(chapter) <= levelPanels.size())
        showOnly(levelPanels[size_t(chapter - 1)].get());
}

void HomePanels::OpenFreeRoam() {
    if (ChapterSelection* c = chapterSelection.get()) c->SetChapter(3);
}

void HomePanels::BackToMenu() {
    showOnly(mainMenu.get());
}

void HomePanels::BackToChapters() {
    showOnly(chapterPanel.get());
}

Entity* HomePanels::shown() const {
    if (mainMenu && mainMenu->activeSelf()) return mainMenu.get();
    if (chapterPanel && chapterPanel->activeSelf()) return chapterPanel.get();
    for (const Ref<Entity>& p : {horseShop, riderShop})
        if (p && p->activeSelf()) return p.get();
    for (const Ref<Entity>& p : levelPanels)
        if (p && p->activeSelf()) return p.get();
    return nullptr;
}

void HomePanels::showOnly(Entity* panel) {
    // Hide first, so the panel coming up is the last to be enabled and takes the focus.
    for (Entity* p : {mainMenu.get(), chapterPanel.get(), horseShop.get(), riderShop.get()})
        if (p && p != panel) p->setActive(false);
    for (const Ref<Entity>& p : levelPanels)
        if (p && p.get() != panel) p->setActive(false);
    // A null panel leaves everything hidden.
    if (panel) panel->setActive(true);
    // This must follow the activation: enabling a LevelSelection chooses among the open levels,
    // and the focus should land on the result.
    focusMarkedLevel(panel);
    // The chapter cards and the level grids have their headers where the banner sits at the top
    // of the main menu: it is put away there and comes back with the menu.
    bool aside = panel && panel == chapterPanel.get();
    for (const Ref<Entity>& p : levelPanels) aside = aside || (panel && p.get() == panel);
    // Calls go out on a change only: from the chapter cards to a level grid nothing is sent, and
    // back on the main menu one ShowBanner is.
    if (aside != bannerAside_) {
        bannerAside_ = aside;
        MenuLinks::callAds(aside ? "HideBanner" : "ShowBanner");
    }
}

void HomePanels::focusMarkedLevel(Entity* panel) {
    // Enter at once rides the level the panel points at, the highest open one or the last chosen.
    LevelSelection* levels = panel ? panel->getComponent<LevelSelection>() : nullptr;
    const int i = GameManager::LevelNo - 1;
    // LevelNo 4 focuses entry 3; a number with no button leaves the focus alone.
    if (!levels || i < 0 || size_t(i) >= levels->levelButtons.size()) return;
    if (ui::Button* b = levels->levelButtons[size_t(i)].get()) ui::UiSystem::setFocus(b, true);
}

} // namespace gallop::game

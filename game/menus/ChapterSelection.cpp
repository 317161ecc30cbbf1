/*
 * Shows one chapter card with its intro, and keeps the start button in step with the lock on that
 * card. Next and Previous hide the old card, move the shared index, show the new card and then
 * choose its chapter through SetChapter. Card indices count from 0 and chapter numbers from 1.
 */
#include "game/menus/ChapterSelection.h"

#include "engine/core/Register.h"
#include "engine/ui/Image.h"
#include "game/menus/MenuLinks.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"
#include "game/ride/RideChoice.h"

namespace gallop::game {

GALLOP_REGISTER(ChapterSelection, .method("Next", &ChapterSelection::Next)
                                      .method("Previous", &ChapterSelection::Previous)
                                      .method("SetChapter", &ChapterSelection::SetChapter)
                                      .method("chapter3bar", &ChapterSelection::chapter3bar))

namespace {

Entity* at(const std::vector<Ref<Entity>>& list, int i) {
    // Null for an index outside the list as well as for an empty entry, so there may be fewer
    // intros than cards.
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)].get() : nullptr;
}

void setOpen(const Ref<ui::Button>& b, bool open) {
    if (ui::Button* x = b.get()) x->interactable = open;
}

} // namespace

void ChapterSelection::onStart() {
    // This shows one card and hides none, so the others must start out hidden. The locks are set
    // before refreshStart because it reads the shown card's flag.
    showCard(true);
    setOpen(chapter2Button, Chapters::chapterOpen(2));
    setOpen(chapter3Button, Chapters::chapterOpen(3));
    refreshStart();
}

void ChapterSelection::Next() {
    showCard(false);
    // The index wraps: with three cards, going on from 2 gives 3 and so 0, and Previous goes from
    // 0 to -1 and so to 2.
    if (++chapterIndex >= int(chapters.size())) chapterIndex = 0;
    showCard(true);
    refreshStart();
    SetChapter(chapterIndex + 1);
}

void ChapterSelection::Previous() {
    showCard(false);
    if (--chapterIndex < 0) chapterIndex = int(chapters.size()) - 1;
    showCard(true);
    refreshStart();
    SetChapter(chapterIndex + 1);
}

void ChapterSelection::SetChapter(int chapterNumber) {
    // When the choice is refused nothing is loaded; the card on show stays as it is.
    if (!RideChoice::chooseChapter(chapterNumber)) return;
    // A chapter without levels to pick from starts at once.
    const ChapterRecord& chapter = Chapters::of(chapterNumber);
    if (!chapter.progressKey) MenuLinks::loadScene(chapter.scene, true);
}

float ChapterSelection::chapter3Fill(int seconds) {
    // Only exact steps match: 90 gives 0.48, 100 gives -1 and leaves the bar alone, and 180 or
    // more fills it.
    switch (seconds) {
    case 0:
    case 30:
        return 0.16f;
    case 60:
        return 0.32f;
    case 90:
        return 0.48f;
    case 120:
        return 0.64f;
    case 150:
        return 0.8f;
    default:
        return seconds >= 180 ? 1.f : -1.f;
    }
}

void ChapterSelection::chapter3bar() {
    Entity* bar = Chapter3Slider.get();
    ui::Image* img = bar ? bar->getComponent<ui::Image>() : nullptr;
    if (!img) return;
    const float fill = chapter3Fill(Progress::getInt(keys::ch3Time));
    if (fill >= 0.f) img->fillAmount = fill;
}

void ChapterSelection::showCard(bool on) {
    if (Entity* c = at(chapters, chapterIndex)) c->setActive(on);
    if (Entity* i = at(intros, chapterIndex)) i->setActive(on);
}

void ChapterSelection::refreshStart() {
    Entity* card = at(chapters, chapterIndex);
    ui::Button* own = card ? card->getComponent<ui::Button>() : nullptr;
    // A missing card, or one without a Button, keeps start locked.
    setOpen(startButton, own && own->interactable);
}

} // namespace gallop::game

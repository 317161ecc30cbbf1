// The chapter panel: one chapter card at a time, browsed left and right. Chapters 2 and 3 stay
// locked until the first twelve show-jumping levels are done; the free-roam card carries a bar of
// how far its time allowance has grown, and choosing free roam starts it at once (it has no
// levels to pick from).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"

namespace gallop::game {

class ChapterSelection : public Component {
    GALLOP_COMPONENT(ChapterSelection)
public:
    Ref<ui::Button> chapter2Button;
    Ref<ui::Button> chapter3Button;
    Ref<ui::Button> startButton;       // open only while the card on show is
    std::vector<Ref<Entity>> chapters; // each carries a Button whose interactable flag says open
    std::vector<Ref<Entity>> intros;   // one per card
    Ref<Entity> Chapter3Slider;        // with a filled Image
    // The card on show; kept across scene loads so the panel comes back where the player left it.
    static inline int chapterIndex = 0;

    void Next();
    void Previous();
    void SetChapter(int chapterNumber);
    void chapter3bar();

    // The fill the free-roam bar shows for a "Ch3Time" allowance; negative when the allowance is
    // none of the steps and the bar keeps what it shows.
    static float chapter3Fill(int seconds);

    void onStart() override;

private:
    void showCard(bool on);
    void refreshStart();
};

} // namespace gallop::game

// The home screen's small actions: the music when the home scene comes up, quitting, the
// publisher's other games, the privacy policy, and sharing the game's store address (the
// system's share sheet on a phone; on the desktop the address goes to the clipboard, with a short
// notice saying so).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class Home : public Component {
    GALLOP_COMPONENT(Home)
public:
    // Optional: the notice shown for a moment after a share, and its text.
    Ref<Entity> shareNotice;
    Ref<ui::Text> shareNoticeText;
    static constexpr float kNoticeSeconds = 2.5f;
    static constexpr const char* kCopied = "Link copied - paste it to share the game";
    static constexpr const char* kNotCopied = "Could not copy the link";

    void Quit();
    void MoreGames();
    void PrivacyPolicy();
    void ShareGame();
    Routine ShareAndroidText();
    void HideShareNotice();

    void onStart() override;
};

} // namespace gallop::game

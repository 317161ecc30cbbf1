// The home screen's small actions: the music when the home scene comes up, quitting, the
// publisher's other games, the privacy policy, and sharing the game's store address (the
// system's share sheet on a phone; on the desktop the address goes to the clipboard, with a short
// notice saying so).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace gallop::game {

class Home : public Component {
    GALLOP_COMPONENT(Home)
public:
    static constexpr const char* kCopied = "Link copied - paste it to share the game";
    static constexpr const char* kNotCopied = "Could not copy the link";

    void Quit();
    void MoreGames();
    void PrivacyPolicy();
    void ShareGame();
    Routine ShareAndroidText();

    void onStart() override;
};

} // namespace gallop::game

// The start-up splash: the app's first frame, shown before the first scene is built. Behind it the
// sprite sheet is painted, the sounds are made and the first scene is prepared, with the bar
// showing how far they are; the scene comes in once they are done and the splash has been seen.
// Meanwhile it starts the ads manager (looked up by its class name, so a build without one still
// starts) and, when the loading interstitial is switched on, waits for that ad's end or for
// maximumDuration, whichever comes first. It shows once per launch and never takes the screen
// away before the first scene is there to show.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Image.h"

namespace gallop::game {

class SplashScreen : public Component {
    GALLOP_COMPONENT(SplashScreen)
public:
    static inline bool splashDone = false;
    float minimumDuration = 2.f; // the editor's wait; this engine has no editor, so unused
    float maximumDuration = 5.f;
    Ref<ui::Image> progressBar;
    float progress = 0.f;

    // Before the window opens: paints the sprites on a worker and starts preparing FIRSTSCENE, its
    // activation held for the splash to let go.
    static void beginStartup(const std::string& firstScene);
    // Of what start-up prepares (sprites, sounds, the first scene), the share done; 1 when none runs.
    static float startupProgress();
    // Whether the first scene of start-up is live (true when there was no start-up).
    static bool startupDone();

    void ForceEndSplash();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    Routine StartUp();

private:
    void OnLoadingInterstitialDidFinishOrFail();
    void endSplash(); // ends it now, or as soon as the first scene is live
    void releaseFirstScene();

    bool ending_ = false;
    int handler_ = 0;
    Ref<Component> adsManager_;
};

} // namespace gallop::game

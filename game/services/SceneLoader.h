// The loading screen that carries every scene change after start-up. A copy is made from the
// resource "SceneLoader" for each change: it loads the next scene in the background and, when the
// scene being left is "Home", holds the new scene back while an interstitial plays (the ads
// manager lets it go), never longer than kHoldCeiling seconds. It belongs to the scene it leaves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Image.h"

namespace gallop::game {

class SceneLoader : public Component {
    GALLOP_COMPONENT(SceneLoader)
public:
    static inline std::string sceneToLoad;
    static constexpr float kHoldCeiling = 8.f;

    std::shared_ptr<SceneLoad> asyn;
    float Timer = 0;            // game seconds since the loader started
    Ref<ui::Image> progressBar; // filled as the scene loads
    Ref<Entity> horse;          // pictures of the loading screen; no code drives them
    Ref<ui::Image> image;

    // The only way the game changes scene; `showAd` is not consulted (the scene being left decides).
    // A change already under way is not started twice.
    static void LoadScene(const std::string& sceneName, bool showAd);
    static std::string CurrentSceneName();
    // The loader of a change under way, if any.
    static SceneLoader* current();

    void allowActivation();

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    // The scene being left is not drawn under the screen, which covers it whole: its views are
    // switched off while the screen is up (and back on should the scene outlive it).
    void hideScene();
    std::vector<Ref<Component>> hiddenViews_;
};

} // namespace gallop::game

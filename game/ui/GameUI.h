// The ride scene's heads-up display: the four readouts and the clock, the riding and sprint
// controls, the win and fail banners, the pause panel and the two result panels. The ride pushes
// values into it and asks it for a result; its actions serve the HUD's and the panels' buttons.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "game/ride/RideDisplay.h"

namespace gallop::game {

class LevelCompleteUI;
class LevelFailUI;

class GameUI : public Component, public RideDisplay {
    GALLOP_COMPONENT(GameUI)
public:
    // The display of the ride scene now running; reads as null once its scene is gone.
    static inline Ref<GameUI> instance;
    Ref<ui::Text> cashLabel;
    Ref<ui::Text> penaltiesLabel;
    Ref<ui::Text> hurdlesLabel;
    Ref<ui::Text> timeLabel;
    Ref<Entity> RindingBTNs;
    Ref<Entity> sprintBTN;
    Ref<Entity> SprintBar;
    Ref<Entity> SprintFocus; // authored hidden; the ride start shows it
    Ref<Entity> WinImage;
    Ref<Entity> FailImage;
    Ref<LevelCompleteUI> levelCompleteUI;
    Ref<LevelFailUI> levelFailUI;
    bool fail = false; // a result panel was asked for; the ads manager opens it after its ad
    bool win = false;
    Ref<Entity> pauseUI;

    void UpdateInfo(int cash, int penalties, int hurdles, int time) override;
    void ShowLevelCompleteUI() override;
    void ShowLevelFailedUI() override;
    Entity* winImage() const override { return WinImage.get(); }
    Entity* failImage() const override { return FailImage.get(); }
    Entity* ridingButtons() const override { return RindingBTNs.get(); }

    void PauseGame();
    void ResumeGame();
    void Home();
    void Next();
    void Restart();
    void RewardedAdshow();

    bool paused() const { return paused_; }

    void onCreate() override;

private:
    void leaveFor(const std::string& scene);

    bool paused_ = false;
    bool leaving_ = false; // a second press of Home or Restart must not start a second load
};

} // namespace gallop::game

// The settings panel: music and effects on or off (with a level slider each), the steering scheme
// (tilt, buttons or the on-screen wheel), the graphics quality (low, medium, high), and three of
// our own: shapes beside the jump cue's colours, steering turned the other way, and a larger text
// size. Everything is stored at once; the panel starts closed and shows the stored choices.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace gallop::game {

class Settings : public Component {
    GALLOP_COMPONENT(Settings)
public:
    // Named sliders for what became on/off toggles.
    Ref<ui::Toggle> musicSlider;
    Ref<ui::Toggle> sfxSlider;
    Ref<ui::Toggle> tiltToggle, buttonsToggle, sliderToggle; // each optional
    Ref<ui::Toggle> lowToggle, mediumToggle, highToggle;
    int qualityLevel = 0;

    // Ours, each optional.
    Ref<ui::Slider> musicLevelSlider, sfxLevelSlider; // 0..1
    Ref<ui::Toggle> colourSafeToggle;
    Ref<ui::Toggle> invertToggle;
    std::vector<Ref<ui::Toggle>> textSizeToggles; // tagged "0", "1", "2"

    // The toggle whose change is being handled; each toggle sets itself here before its action.
    Ref<Entity> _controlsToggle;
    Ref<Entity> _activeToggle;
    Ref<Entity> _textSizeToggle;

    static constexpr float kOnDb = 0.f;
    static constexpr float kOffDb = -80.f;
    // A toggle shows on for volumes above this.
    static constexpr float kShownOnAboveDb = -1.f;
    // The text size steps.
    static constexpr float kTextScales[3] = {1.f, 1.15f, 1.3f};

    void ToggleMusic(bool isOn);
    void ToggleSFX(bool isOn);
    void ToggleControls(bool isOn);
    void ToggleQuality(bool isOn);
    void controlsToggle(Entity* toggle) { _controlsToggle = toggle; }
    void activeToggle(Entity* toggle) { _activeToggle = toggle; }
    void MusicVolume(float vol);
    void SFXVolume(float vol);

    void MusicLevel(float slider);
    void SFXLevel(float slider);
    void ToggleColourSafe(bool isOn);
    void ToggleInvertSteering(bool isOn);
    void textSizeToggle(Entity* toggle) { _textSizeToggle = toggle; }
    void ToggleTextSize(bool isOn);

    // A slider's place (0..1) for a level in decibels and back: 40 dB across the track, and the
    // very start silent.
    static float levelDb(float slider);
    static float sliderFor(float db);
    // The stored text size put into effect (the app's start does it too).
    static void applyTextSize();

    // How the panel's toggles reach it: each tells the panel which toggle it is, then hands on
    // its new state.
    void bindSteering(ui::Toggle& t);
    void bindQuality(ui::Toggle& t);
    void bindTextSize(ui::Toggle& t);

    // The wake step: the panel hides itself and shows the stored choices.
    void onCreate() override;

private:
    static bool tagNumber(const Entity* e, int& out);
};

} // namespace gallop::game

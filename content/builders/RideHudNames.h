// The object names of the ride scenes' heads-up display, so the riding controls, tutorials and
// tests find its parts by name (findEntity) without knowing how the canvas is laid out.
#pragma once

namespace gallop::content::hudnames {

inline constexpr const char* canvas = "RideHud";    // the canvas; carries GameUI
inline constexpr const char* readouts = "Readouts"; // the four readouts' cards, top of the screen
inline constexpr const char* cashLabel = "CashLabel";
inline constexpr const char* penaltiesLabel = "PenaltiesLabel";
inline constexpr const char* hurdlesLabel = "HurdlesLabel";
inline constexpr const char* timeLabel = "TimeLabel";
// The race's lap and the player's place, beside the readouts; carries RaceStanding.
inline constexpr const char* standing = "Standing";
inline constexpr const char* lapLabel = "LapLabel";
inline constexpr const char* placeLabel = "PlaceLabel";

// The riding controls, hidden until the rider mounts (MobileJoystick's riderUI) and again when the
// ride ends (GameUI's RindingBTNs). Everything below, down to SprintFocus, sits inside it.
inline constexpr const char* ridingButtons = "RidingButtons";
inline constexpr const char* wheel = "Wheel"; // the wheel's background picture; MobileJoystick goes here
inline constexpr const char* knob = "Knob";   // the wheel's first child, a picture
inline constexpr const char* tiltGauge = "TiltGauge"; // the spirit level shown for tilt steering
inline constexpr const char* tiltLevel = "Level";     // its track and bead, hidden unless tilt
inline constexpr const char* tiltBead = "Bead";
inline constexpr const char* leftButton = "LeftButton";
inline constexpr const char* rightButton = "RightButton";
inline constexpr const char* sprintButton = "SprintButton";
inline constexpr const char* sprintFocus = "SprintFocus"; // highlight around the sprint button, hidden
inline constexpr const char* sprintBar = "SprintBar";     // carries the stamina ui::Slider
inline constexpr const char* jumpButton = "JumpButton";
inline constexpr const char* pace = "Pace"; // the card of the speed step buttons and the gait's name
inline constexpr const char* paceUp = "PaceUp";
inline constexpr const char* paceDown = "PaceDown";
inline constexpr const char* gaitLabel = "GaitLabel";

// Shown before the ride: pressing it mounts the rider (bind MobileJoystick.StartGame to it).
inline constexpr const char* mountButton = "MountButton";

inline constexpr const char* winImage = "WinImage";
inline constexpr const char* failImage = "FailImage";
inline constexpr const char* pauseButton = "PauseButton";
inline constexpr const char* pausePanel = "PausePanel";
inline constexpr const char* levelComplete = "LevelComplete"; // carries LevelCompleteUI
inline constexpr const char* levelFail = "LevelFail";         // carries LevelFailUI
inline constexpr const char* rewardedButton = "RewardedButton";
inline constexpr const char* cpTutorial = "CPTutorial"; // the first-hurdle tutorial overlay, hidden

// The first-ride tutorial: a canvas of its own over the HUD, its screens in the order Tutorial
// uses them (ready, confirmation, the pointer to the mount button, the choosing screen).
inline constexpr const char* tutorial = "Tutorial";
inline constexpr const char* tutorialReady = "TutorialReady";
inline constexpr const char* tutorialConfirm = "TutorialConfirm";
inline constexpr const char* tutorialPointer = "TutorialPointer";
inline constexpr const char* tutorialChoose = "TutorialChoose";
inline constexpr const char* chooseWheel = "ChooseWheel";
inline constexpr const char* chooseTilt = "ChooseTilt";
inline constexpr const char* chooseButtons = "ChooseButtons";
// The level intro banner under the readouts (InstructionAnimScript; its line is the child "Text").
inline constexpr const char* introBanner = "IntroBanner";

} // namespace gallop::content::hudnames

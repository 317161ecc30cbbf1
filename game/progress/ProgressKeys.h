// Every persistent key the game reads or writes, in one place: the fixed names, the composite
// keys, and whether a write must reach the disk at once (progress a kill must not lose) or may
// wait for the next flush of any writer.
#pragma once

#include <string>

namespace gallop {
class Entity;
}

namespace gallop::game {

namespace keys {
inline constexpr const char* cash = "cash";
inline constexpr const char* levelsPlayed = "levels_played";
inline constexpr const char* levelsPlayedCh2 = "levels_played_Ch2";
inline constexpr const char* ch3Time = "Ch3Time";
inline constexpr const char* firstTime = "FirstTime";
inline constexpr const char* useAccelerometer = "useAccelerometer";
inline constexpr const char* useButtons = "useButtons";
inline constexpr const char* tutorial = "tutorial";
inline constexpr const char* qualityLevel = "QualityLevel";
inline constexpr const char* ramLevel = "RamLevel";
inline constexpr const char* volMusic = "vol_music";
inline constexpr const char* volSfx = "vol_sfx";
// 1 when the jump indicator shows a shape beside its colour (players who cannot tell red from
// green); absent or 0 is off. A settings choice, so it is flushed at once.
inline constexpr const char* colourSafeIndicator = "colourSafeIndicator";
// Settings of our own beside the on/off volumes and the steering scheme, each flushed at once:
// the music and effects levels of the sliders in decibels (absent reads 0 dB, 0 to -80), 1 when
// steering turns the other way (absent or 0 is off), and the text size step (0 as drawn, 1 and
// 2 larger).
inline constexpr const char* musicLevel = "music_level";
inline constexpr const char* sfxLevel = "sfx_level";
inline constexpr const char* invertSteering = "invertSteering";
inline constexpr const char* textSize = "textSize";

// Numbers are written in decimal with no sign and no leading zeros: "Horse2", "Rider1".
std::string horse(int index);
std::string rider(int index);
std::string achClaimed(int number);
// The rank key of a horse object: its text form followed by "Rank". The showroom and the ride
// scenes name the same horse alike, so both find the same rank.
std::string horseRank(const Entity& horse);
std::string horseRankForName(const std::string& horseObjectName);
} // namespace keys

// True for writes that are flushed right after they are made; the rank raising, achievement
// flags, the free-roam time limit and the memory tier wait for a later flush.
bool flushesAtOnce(const std::string& key);

// The values each completed save names in the log: the cash and the progress that only ever
// grows (both chapters' levels, the free-roam time, the horse ranks). A run killed at any moment
// must find at least these on its next start.
bool loggedOnSave(const std::string& key);

} // namespace gallop::game

/*
 * Ties the panel's toggles and sliders to the stored keys, AudioManager, GraphicsQuality,
 * SteeringChoice and the text scale. On creation the store fills the controls; later changes run
 * the other way, from a control through its handler to the store or to the part that acts on it.
 * Steering, quality and text size share one handler per group, so a change there takes two calls:
 * the first records the toggle's entity, the second reads that entity's name or tag to learn the
 * choice.
 */
#include "game/menus/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/menus/AudioManager.h"
#include "game/menus/GraphicsQuality.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SteeringChoice.h"
#include "game/riding/JumpIndicator.h"

namespace gallop::game {

// The bind functions below name their handlers by these strings, so a method renamed here must be
// renamed there too.
GALLOP_REGISTER(Settings, .method("ToggleMusic", &Settings::ToggleMusic)
                              .method("ToggleSFX", &Settings::ToggleSFX)
                              .method("ToggleControls", &Settings::ToggleControls)
                              .method("ToggleQuality", &Settings::ToggleQuality)
                              .method("controlsToggle", &Settings::controlsToggle)
                              .method("activeToggle", &Settings::activeToggle)
                              .method("MusicVolume", &Settings::MusicVolume)
                              .method("SFXVolume", &Settings::SFXVolume)
                              .method("MusicLevel", &Settings::MusicLevel)
                              .method("SFXLevel", &Settings::SFXLevel)
                              .method("ToggleColourSafe", &Settings::ToggleColourSafe)
                              .method("ToggleInvertSteering", &Settings::ToggleInvertSteering)
                              .method("textSizeToggle", &Settings::textSizeToggle)
                              .method("ToggleTextSize", &Settings::ToggleTextSize)
                              .property("qualityLevel", &Settings::qualityLevel))

namespace {

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void setOn(ui::Toggle* t, bool on) {
    if (t) t->setIsOn(on);
}

void setOnSilently(ui::Toggle* t, bool on) {
    if (t) t->setIsOnSilently(on);
}

} // namespace

// The whole tag must be a decimal int: "2" gives 2, while "2x" fails because parsing stops before
// the end, and an empty tag or a null entity fails too. "-1" passes, so range checks are the
// caller's. OUT may already be changed when "2x" fails, so go by the result, not by OUT.
bool Settings::tagNumber(const Entity* e, int& out) {
    if (!e) return false;
    const std::string& tag = e->tag();
    const char* end = tag.data() + tag.size();
    auto [p, ec] = std::from_chars(tag.data(), end, out);
    return !tag.empty() && ec == std::errc() && p == end;
}

void Settings::onCreate() {
    // The panel starts closed; the rest still runs, so the stored choices are applied even if the
    // player never opens it.
    entity().setActive(false);

    // Until the tutorial key exists, every creation of the panel puts the defaults back: the
    // first-run steering and quality 0. This has to come before the reads below, which then pick
    // the defaults up.
    if (!Progress::has(keys::tutorial)) {
        SteeringChoice::chooseFirstRunDefault();
        Progress::setInt(keys::qualityLevel, 0);
        Prefs::save();
    }

    qualityLevel = Progress::getInt(keys::qualityLevel);
    const int ram = Progress::getInt(keys::ramLevel);
    Log::info(qualityLevel, "Ram", ram);
    // Of the tiers deviceinfo stores (0, 1 and 3) only 3 passes, so on the lower two the quality
    // already in force stays.
    if (qualityLevel != GraphicsQuality::current() && ram >= 2) GraphicsQuality::apply(qualityLevel);

    if (qualityLevel == 1)
        setOnSilently(mediumToggle.get(), true);
    else if (qualityLevel == 0)
        setOnSilently(lowToggle.get(), true);
    else
        setOnSilently(highToggle.get(), true);

    // ToggleMusic and ToggleSFX store 0 or -80 dB, which fall on either side of the -1 dB
    // threshold. An absent key reads 0, so a fresh install shows both as on.
    setOn(musicSlider.get(), Progress::getFloat(keys::volMusic) > kShownOnAboveDb);
    setOn(sfxSlider.get(), Progress::getFloat(keys::volSfx) > kShownOnAboveDb);

    if (ui::Toggle* t = tiltToggle.get()) t->setIsOn(Progress::has(keys::useAccelerometer));
    if (ui::Toggle* t = buttonsToggle.get()) t->setIsOn(Progress::has(keys::useButtons));
    // The wheel has no key of its own, so its toggle is worked out from the other two and must be
    // set after them.
    if (ui::Toggle* t = sliderToggle.get()) {
        const bool other = (tiltToggle && tiltToggle->isOn) || (buttonsToggle && buttonsToggle->isOn);
        t->setIsOn(!other);
    }

    // An absent level reads 0 dB, which puts the slider at its full end, 1.
    if (ui::Slider* s = musicLevelSlider.get())
        s->setValueSilently(sliderFor(Progress::getFloat(keys::musicLevel)));
    if (ui::Slider* s = sfxLevelSlider.get())
        s->setValueSilently(sliderFor(Progress::getFloat(keys::sfxLevel)));
    setOnSilently(colourSafeToggle.get(), JumpIndicator::colourSafeChosen());
    setOnSilently(invertToggle.get(), Progress::getInt(keys::invertSteering) != 0);
    const int size = std::clamp(Progress::getInt(keys::textSize), 0, 2);
    for (const Ref<ui::Toggle>& t : textSizeToggles) {
        // Reset for each toggle; one whose tag is not a number keeps the state it had.
        int n = -1;
        if (t && tagNumber(&t->entity(), n)) t->setIsOnSilently(n == size);
    }
    applyTextSize();
}

void Settings::ToggleMusic(bool isOn) {
    // The same decibel value goes to the store and to AudioManager, so the toggle shown at the
    // next start agrees with what is heard now.
    const float vol = isOn ? kOnDb : kOffDb;
    Progress::setFloat(keys::volMusic, vol);
    AudioManager::Instance()->SetMusicVolume(vol);
    Prefs::save();
}

void Settings::ToggleSFX(bool isOn) {
    const float vol = isOn ? kOnDb : kOffDb;
    Progress::setFloat(keys::volSfx, vol);
    AudioManager::Instance()->SetSFXVolume(vol);
    Prefs::save();
}

void Settings::ToggleControls(bool isOn) {
    // Only the toggle being switched on names a choice; acting on an off event would choose the
    // scheme the player is leaving.
    if (!isOn) return;
    // Needs controlsToggle to have run first. The end of the entity's name picks the scheme, and
    // any other name, or no entity at all, falls through to the wheel.
    const std::string name = _controlsToggle ? _controlsToggle->name() : std::string();
    if (endsWith(name, "tilt"))
        SteeringChoice::choose(SteeringScheme::Tilt);
    else if (endsWith(name, "buttons"))
        SteeringChoice::choose(SteeringScheme::Buttons);
    else
        SteeringChoice::choose(SteeringScheme::Wheel);
    Prefs::save();
}

void Settings::ToggleQuality(bool isOn) {
    if (!isOn) return;
    int q = 0;
    // Relies on activeToggle having recorded the entity; its tag is the quality level itself.
    if (!tagNumber(_activeToggle.get(), q)) {
        Log::error("settings: the quality toggle '", _activeToggle ? _activeToggle->name() : std::string("?"),
                   "' has the tag '", _activeToggle ? _activeToggle->tag() : std::string(),
                   "', not a level; nothing changed");
        return;
    }
    Log::error("Quality: ", q);
    // Stored ahead of the tier checks, so a level the device's tier does not allow is remembered
    // without being applied: with tier 1, choosing 2 stores 2 and leaves the engine's quality
    // alone.
    Progress::setInt(keys::qualityLevel, q);
    const int ram = Progress::getInt(keys::ramLevel);
    if (q == 0) {
        Log::info("Quality: ", q);
        GraphicsQuality::apply(q);
    } else if (q == 1 && ram >= 1) {
        Log::info("Quality:1 ", q);
        GraphicsQuality::apply(q);
    } else if (q == 2 && ram >= 2) {
        Log::info("Quality:2 ", q);
        GraphicsQuality::apply(q);
    }
    Prefs::save();
}

// Takes the volume as given, in the same scale ToggleMusic uses, and writes nothing to the store
// here.
void Settings::MusicVolume(float vol) {
    AudioManager::Instance()->SetMusicVolume(vol);
}

void Settings::SFXVolume(float vol) {
    AudioManager::Instance()->SetSFXVolume(vol);
}

// Written as a negated comparison so that NaN is silent as well. Just above 0 the level starts
// near -40 dB, 0.5 gives 40 * (0.5 - 1) = -20 dB, and 1 or more gives 0 dB.
float Settings::levelDb(float slider) {
    if (!(slider > 0.f)) return kOffDb;
    return 40.f * (std::min(slider, 1.f) - 1.f);
}

// The inverse of levelDb: -20 dB gives 1 - 20/40 = 0.5. The silent -80 dB, like everything from
// -40 dB down, lands on 0, and levels above 0 dB stop at 1.
float Settings::sliderFor(float db) {
    if (!(db > -40.f)) return 0.f;
    return std::min(1.f, 1.f + db / 40.f);
}

// The level goes through a different AudioManager call than the on/off volume, so moving the
// slider does not overwrite what ToggleMusic set.
void Settings::MusicLevel(float slider) {
    AudioManager::Instance()->SetMusicLevel(levelDb(slider));
}

void Settings::SFXLevel(float slider) {
    AudioManager::Instance()->SetSFXLevel(levelDb(slider));
}

void Settings::ToggleColourSafe(bool isOn) {
    JumpIndicator::chooseColourSafe(isOn);
}

void Settings::ToggleInvertSteering(bool isOn) {
    // No save call is needed: this key is not among those that wait, so setInt flushes it.
    Progress::setInt(keys::invertSteering, isOn ? 1 : 0);
}

void Settings::ToggleTextSize(bool isOn) {
    if (!isOn) return;
    int n = 0;
    // The range test keeps a tag such as "3" out of the store, where it would later be clamped to
    // a size nobody picked.
    if (!tagNumber(_textSizeToggle.get(), n) || n < 0 || n > 2) {
        Log::error("settings: a text size toggle without a size 0, 1 or 2 in its tag; nothing changed");
        return;
    }
    // Must come before applyTextSize, which takes the size from the store and not from an
    // argument.
    Progress::setInt(keys::textSize, n);
    applyTextSize();
}

// The order of the binds matters: ToggleControls reads the entity that controlsToggle records, and
// the other way round it would act on the toggle of the previous change.
void Settings::bindSteering(ui::Toggle& t) {
    t.onValueChanged.bind(this, "controlsToggle", Value(&t.entity()));
    t.onValueChanged.bindValue(this, "ToggleControls");
}

void Settings::bindQuality(ui::Toggle& t) {
    t.onValueChanged.bind(this, "activeToggle", Value(&t.entity()));
    t.onValueChanged.bindValue(this, "ToggleQuality");
}

void Settings::bindTextSize(ui::Toggle& t) {
    t.onValueChanged.bind(this, "textSizeToggle", Value(&t.entity()));
    t.onValueChanged.bindValue(this, "ToggleTextSize");
}

// The clamp keeps the index inside the three scales whatever the store holds: 1 gives 1.15, and a
// stored 7 gives 1.3.
void Settings::applyTextSize() {
    ui::Text::setScale(kTextScales[std::clamp(Progress::getInt(keys::textSize), 0, 2)]);
}

} // namespace gallop::game

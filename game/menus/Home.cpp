/*
 * Starts the music on the home scene and answers its small buttons through the device layer, with
 * sharing run as a routine.
 */
#include "game/menus/Home.h"

#include "engine/core/Register.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Device.h"
#include "engine/ui/Notices.h"
#include "game/menus/AnalyticsSetup.h"
#include "game/menus/AudioManager.h"

namespace gallop::game {

GALLOP_REGISTER(Home, .method("Quit", &Home::Quit)
                          .method("MoreGames", &Home::MoreGames)
                          .method("PrivacyPolicy", &Home::PrivacyPolicy)
                          .method("ShareGame", &Home::ShareGame)
                          .routine("ShareAndroidText", &Home::ShareAndroidText))

void Home::onStart() {
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBGM(true);
    // PlayBGM leaves a tune that is already going alone, so the source is set to full volume here
    // in either case.
    if (SoundSource* s = audio->bgmSource.get()) s->volume = 1.f;
}

void Home::Quit() {
    Device::quit();
}

void Home::MoreGames() {
    Device::openUrl(AppInfo::developerPage());
}

void Home::PrivacyPolicy() {
    Device::openUrl(AppInfo::privacyPolicy());
}

void Home::ShareGame() {
    // Started by name, so the string must match the routine registered above.
    startRoutine("ShareAndroidText");
}

Routine Home::ShareAndroidText() {
    co_await EndOfFrame{};
    const ShareResult r = Device::share(AppInfo::productName(), AppInfo::storePage());
    // A shown sheet needs no notice; any result other than that or Copied is reported as a failed
    // copy.
    if (r != ShareResult::SheetShown) ui::Notices::show(r == ShareResult::Copied ? kCopied : kNotCopied);
}

} // namespace gallop::game

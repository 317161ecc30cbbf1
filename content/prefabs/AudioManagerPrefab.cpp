/*
 * Builds the audio manager's object: a root with three child sound sources, then the manager
 * component, added last so that the finished sources can be wired straight into it. The root takes
 * its name from the same constant the builder is registered under, so the two cannot drift apart.
 */
#include "content/prefabs/AudioManagerPrefab.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefabs.h"
#include "game/menus/AudioManager.h"

namespace gallop::content {

Entity* buildAudioManager(Transform* parent) {
    Entity* root = Entity::create(game::AudioManager::kResource, parent);
    auto* music = Entity::create("BGM", root)->addComponent<SoundSource>();
    music->clip = "music";
    music->loop = true;
    music->mixerGroup = "Music";
    auto* effects = Entity::create("SFX", root)->addComponent<SoundSource>();
    effects->mixerGroup = "SFX";
    auto* clicks = Entity::create("UI", root)->addComponent<SoundSource>();
    // Clicks share the effects' mixer group, so that group's settings act on both.
    clicks->mixerGroup = "SFX";
    // Clicks are still heard while the listener is paused.
    clicks->ignoreListenerPause = true;
    auto* manager = root->addComponent<game::AudioManager>();
    manager->bgmSource = music;
    manager->sfxSource = effects;
    manager->uiSource = clicks;
    manager->buttonClick = "click";
    manager->oh_no = "oh_no";
    manager->crowd_oh = "crowd_oh";
    manager->claps = "claps";
    manager->finalclaps = "final_claps";
    manager->horsebreath = "horse_breath";
    manager->bling = "coin";
    return root;
}

void registerAudioManagerPrefab() {
    Prefabs::add(game::AudioManager::kResource, buildAudioManager);
}

} // namespace gallop::content

// The object "AudioManager" that the shared audio manager is made from on first use: the manager
// with its music source (the home tune, looping) and its effects source, and the sound behind
// each of its effects.
#pragma once

namespace gallop {
class Entity;
class Transform;
} // namespace gallop

namespace gallop::content {

void registerAudioManagerPrefab();
Entity* buildAudioManager(Transform* parent);

} // namespace gallop::content

// The app services' objects made by name: the ads settings record ("AdsManagerSettings", from its
// authored file), the start-up splash ("Splash"), the loading screen ("SceneLoader"), and the
// plain dialog and busy overlay ("PlainDialog", "PlainLoading").
#pragma once

namespace gallop {
class Entity;
class Transform;
} // namespace gallop

namespace gallop::content {

void registerServicePrefabs();
Entity* buildSplash(Transform* parent);
Entity* buildLoadingScreen(Transform* parent);

} // namespace gallop::content

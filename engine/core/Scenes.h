// Scenes by name and build index, loaded synchronously or in the background. A background load
// prepares on a worker thread (progress 0 to 0.9), holds at 0.9 while activation is not allowed,
// then activates on the main thread at the end of a frame: the old scene's entities get their
// onDisable and onDestroy, the new scene is built, process-wide state stays as it was.
#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace gallop {

class Scene;

// Handed to a scene's prepare step so it can report progress (0 to 1) from the worker thread.
class LoadProgress {
public:
    void report(float fraction);
    float fraction() const { return fraction_.load(); }

private:
    std::atomic<float> fraction_{0.f};
};

class SceneLoad {
public:
    float progress() const;
    bool isDone() const { return done_.load(); }
    bool activationAllowed() const { return allow_.load(); }
    void allowActivation(bool allow) { allow_.store(allow); }
    const std::string& sceneName() const { return name_; }

private:
    friend class Scenes;
    std::string name_;
    LoadProgress prep_;
    std::atomic<bool> prepared_{false};
    std::atomic<bool> allow_{true};
    std::atomic<bool> done_{false};
    std::any assets_;
    std::thread worker_;
};

class Scenes {
public:
    // Runs on the worker thread: CPU work only (meshes, textures, sounds, navigation data).
    using PrepareFn = std::function<std::any(LoadProgress&)>;
    // Runs on the main thread: creates the entities. `assets` is what prepare returned.
    using BuildFn = std::function<void(Scene&, std::any& assets)>;

    static void add(std::string name, int buildIndex, BuildFn build, PrepareFn prepare = {});
    static bool exists(const std::string& name);
    static std::string nameOf(int buildIndex);
    static int count();
    // Every registered name, in build-index order.
    static std::vector<std::string> names();

    // Loads now: prepare and build on the calling thread. False for an unknown name.
    static bool load(const std::string& name);
    // Starts a background load; null (and an error in the log) for an unknown name.
    static std::shared_ptr<SceneLoad> loadAsync(const std::string& name);
    // Called by the app loop every frame: activates a background load that is ready.
    static void update();
    // A replayed or fast-forwarded game must not depend on how quickly a worker finishes: with this
    // set, a background load prepares on the calling thread before loadAsync returns, so it is
    // ready at the same frame on every run.
    static void setPrepareOnCaller(bool on);
    static bool preparesOnCaller();
    // Waits for running workers (shutdown and tests).
    static void waitForWorkers();

    static const std::string& activeName();
    static int activeBuildIndex();
    static void clear();
};

} // namespace gallop

/*
 * Registers each sound as a recipe and synthesizes it at most once, either on a background worker
 * or on the thread that first needs it. Lookups find an entry under the map's lock, then work on
 * it without that lock, so slow synthesis does not block other lookups. The once_flag decides who
 * runs the recipe, and the ready flag lets others see the result without waiting. prewarm() hands
 * the registered sounds to detached workers; while these run, tryGet() answers null for a sound
 * that is not ready.
 */
#include "engine/audio/Sounds.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/Chimes.h"
#include "engine/audio/Crowd.h"
#include "engine/audio/HoofBeats.h"
#include "engine/audio/MusicBed.h"
#include "engine/core/Log.h"

namespace gallop {
namespace {

struct Entry {
    Sounds::Recipe recipe;
    std::once_flag made;
    std::unique_ptr<Sound> sound;
    // Set after sound is stored, so a thread that reads true may use the pointer without going
    // through the once_flag.
    std::atomic<bool> ready{false};
    float seconds = -1.f; // known length, or -1
};

constexpr int kWorkers = 3; // the music alone takes longest; the rest share the others

struct Bank {
    std::mutex mutex; // guards the map; each entry's synthesis is guarded by its once_flag
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries;
    std::vector<Entry*> order; // as registered: the worker makes the longest and likeliest first
    // The workers are never joined: nobody waits for them at exit; waitForPrewarm waits on `done`.
    bool prewarmed = false;
    std::atomic<int> busyWorkers{0};
    std::mutex workerMutex;
    std::condition_variable done;
    std::atomic<double> seconds{0};

    Bank() {
        auto put = [this](const char* name, Sounds::Recipe r, float seconds) {
            auto e = std::make_unique<Entry>();
            e->recipe = std::move(r);
            e->seconds = seconds;
            // The raw pointer stays good when the unique_ptr moves into the map, since the Entry
            // itself does not move.
            order.push_back(e.get());
            entries.emplace(name, std::move(e));
        };
        put("music", MusicBed::make, MusicBed::loopSeconds());
        put("final_claps", Crowd::applause, Crowd::kApplauseSeconds);
        put("crowd_oh", Crowd::groan, Crowd::kGroanSeconds);
        put("click", Chimes::click, Chimes::kClickSeconds);
        put("coin", Chimes::coin, Chimes::kCoinSeconds);
        put("claps", Crowd::claps, Crowd::kClapsSeconds);
        put("oh_no", Crowd::ohNo, Crowd::kOhNoSeconds);
        put("hoof", HoofBeats::thud, HoofBeats::kThudSeconds);
        for (int h = 0; h < HoofBeats::kHooves; ++h)
            put(
                HoofBeats::strikeName(h), [h] { return HoofBeats::strike(h); }, HoofBeats::kStrikeSeconds);
        put("hoof_land", HoofBeats::landing, HoofBeats::kLandingSeconds);
        put("whoosh", Chimes::whoosh, Chimes::kWhooshSeconds);
        put("horse_breath", Chimes::breath, Chimes::kBreathSeconds);
    }
};

Bank& bank() {
    // Never destroyed: a worker may still be making a sound when the process ends.
    static Bank* b = new Bank();
    return *b;
}

// The pointer is used after the lock is released. That works because entries are never erased and
// each has its own allocation, so additions to the map do not move it.
Entry* find(const std::string& name) {
    Bank& b = bank();
    std::lock_guard lock(b.mutex);
    auto it = b.entries.find(name);
    return it == b.entries.end() ? nullptr : it->second.get();
}

// A second thread asking for the same sound blocks in call_once until the first has finished. An
// entry with no recipe gets an empty Sound.
void make(Entry& e) {
    std::call_once(e.made, [&] {
        auto start = std::chrono::steady_clock::now();
        e.sound = std::make_unique<Sound>(e.recipe ? e.recipe() : Sound());
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Bank& b = bank();
        double before = b.seconds.load();
        // A failed exchange reloads before, so the sum is retried on the fresh total. Time is
        // added up across threads: three workers busy for 1 s each count as 3 s.
        while (!b.seconds.compare_exchange_weak(before, before + s)) {
        }
        e.ready.store(true);
    });
}

} // namespace

const Sound* Sounds::get(const std::string& name) {
    Entry* e = find(name);
    if (!e) {
        Log::error("no sound named '", name, "'");
        return nullptr;
    }
    make(*e);
    return e->sound.get();
}

const Sound* Sounds::tryGet(const std::string& name) {
    Entry* e = find(name);
    if (!e) {
        Log::error("no sound named '", name, "'");
        return nullptr;
    }
    if (e->ready.load()) return e->sound.get();
    // With workers running, the caller is told to come back later. With none, nobody else would
    // make the sound, so it is made here and the caller waits for the whole synthesis.
    if (bank().busyWorkers.load() > 0) return nullptr;
    make(*e);
    return e->sound.get();
}

float Sounds::duration(const std::string& name) {
    Entry* e = find(name);
    if (!e) {
        Log::error("no sound named '", name, "'");
        return 0.f;
    }
    if (e->ready.load()) return e->sound->duration();
    // The declared length answers without any synthesis; only a sound registered with a negative
    // length has to be made to be measured.
    if (e->seconds >= 0.f) return e->seconds;
    make(*e);
    return e->sound->duration();
}

bool Sounds::has(const std::string& name) {
    return find(name) != nullptr;
}

void Sounds::add(std::string name, Recipe recipe, float seconds) {
    Bank& b = bank();
    std::lock_guard lock(b.mutex);
    if (b.entries.count(name)) {
        Log::error("sound '", name, "' is already registered; keeping the first");
        return;
    }
    auto e = std::make_unique<Entry>();
    e->recipe = std::move(recipe);
    e->seconds = seconds;
    // A sound added after prewarm() is in no worker's queue and is made when first asked for.
    b.order.push_back(e.get());
    b.entries.emplace(std::move(name), std::move(e));
}

std::vector<std::string> Sounds::names() {
    Bank& b = bank();
    std::lock_guard lock(b.mutex);
    std::vector<std::string> out;
    for (auto& [name, e] : b.entries) out.push_back(name);
    return out;
}

void Sounds::prewarm() {
    Bank& b = bank();
    std::lock_guard lock(b.workerMutex);
    if (b.prewarmed) return;
    b.prewarmed = true;
    auto queue = std::make_shared<std::vector<Entry*>>();
    {
        // The map's lock is taken inside workerMutex; code that needs both must keep this order,
        // or two threads could deadlock. The copy lets add() grow the list while the workers read
        // theirs.
        std::lock_guard mapLock(b.mutex);
        *queue = b.order;
    }
    auto next = std::make_shared<std::atomic<size_t>>(0);
    // Set before any thread starts: a worker that finished early would otherwise count down from
    // 0, and waiters would see no work in progress.
    b.busyWorkers.store(kWorkers);
    for (int i = 0; i < kWorkers; ++i)
        std::thread([queue, next, &b] {
            // fetch_add gives each index to one worker, so a free worker takes the next sound and
            // no entry is handed out twice. The queue and counter are shared pointers because the
            // threads outlive this call.
            for (size_t k; (k = next->fetch_add(1)) < queue->size();) make(*(*queue)[k]);
            // Counting down under the lock keeps a waiter from testing the count and then missing
            // the notification before it sleeps.
            std::lock_guard done(b.workerMutex);
            if (b.busyWorkers.fetch_sub(1) == 1) b.done.notify_all();
        }).detach();
}

void Sounds::waitForPrewarm() {
    Bank& b = bank();
    std::unique_lock lock(b.workerMutex);
    // Returns at once if prewarm() was never called, as the count is then 0.
    b.done.wait(lock, [&] { return b.busyWorkers.load() == 0; });
}

bool Sounds::prewarming() {
    return bank().busyWorkers.load() > 0;
}

float Sounds::madeShare() {
    Bank& b = bank();
    std::lock_guard lock(b.mutex);
    // An empty registry counts as complete, which also avoids dividing by zero.
    if (b.order.empty()) return 1.f;
    int made = 0;
    for (const Entry* e : b.order) made += e->ready.load() ? 1 : 0;
    return float(made) / float(b.order.size());
}

double Sounds::synthSeconds() {
    return bank().seconds.load();
}

} // namespace gallop

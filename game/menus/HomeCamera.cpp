/*
 * Sets up the showroom from stored progress and then handles browsing and the first-run notice. At
 * start, ranks are raised and, on the first run, seeded before anything reads them for the bars,
 * the horse's size and its tack. Horses, info panels and rank bars share one index, and horseIndex
 * says which horse is on show. The stored ranks are the common state: every step reads them afresh
 * through rankOf.
 */
#include "game/menus/HomeCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/menus/AnalyticsSetup.h"
#include "game/menus/HomePanels.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/ShowroomRules.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SteeringChoice.h"
#include "game/ride/Chapters.h"

namespace gallop::game {

GALLOP_REGISTER(HomeCamera, .method("Next", &HomeCamera::Next)
                                .method("Previous", &HomeCamera::Previous)
                                .method("DisableNotifyer", &HomeCamera::DisableNotifyer)
                                .method("EquipAch", &HomeCamera::EquipAch)
                                .method("DelayStart", &HomeCamera::DelayStart))

namespace {

void setShown(const std::vector<Ref<Entity>>& list, int index, bool on) {
    // Out of range is quietly ignored, so a horse without an info panel can still be shown.
    if (index < 0 || size_t(index) >= list.size()) return;
    if (Entity* e = list[size_t(index)].get()) e->setActive(on);
}

void showObjectOf(ui::Image* image, bool on) {
    if (image) image->entity().setActive(on);
}

} // namespace

Entity* HomeCamera::horse(int index) const {
    // Null both for an index off the stage and for an empty entry; callers rely on this one check
    // for either case.
    return index >= 0 && size_t(index) < horses.size() ? horses[size_t(index)].get() : nullptr;
}

int HomeCamera::rankOf(int index) const {
    const Entity* h = horse(index);
    return h ? Progress::getInt(keys::horseRank(*h)) : 0;
}

const std::vector<Ref<Entity>>& HomeCamera::saddles(int h) const {
    // Index 0 stands for Horse1Saddle and 4 for Horse5Saddle. Any other index gets the empty list,
    // which is static because the caller receives a reference that must outlive this call.
    const std::vector<Ref<Entity>>* all[5] = {&Horse1Saddle, &Horse2Saddle, &Horse3Saddle, &Horse4Saddle,
                                              &Horse5Saddle};
    static const std::vector<Ref<Entity>> none;
    return h >= 0 && h < 5 ? *all[h] : none;
}

// ---- start ----

void HomeCamera::onStart() {
    AnalyticsSetup::start();
    EquipAch();
    // A banner is requested only when the ads manager holds none; showing it is asked for either
    // way.
    if (MenuLinks::adsProperty("AdsManager", "bannerView").asEntity().value_or(nullptr) == nullptr)
        MenuLinks::callAds("RequestBanner");
    MenuLinks::callAds("ShowBanner");
    // A stored 0 marks the first run. The flag goes to 1 in this block and is flushed with the
    // ranks and choices, so later starts skip it and keep what the player has changed since.
    if (Progress::getInt(keys::firstTime) == 0) {
        callLater("DelayStart", 2.f);
        seedRanks();
        Progress::setInt(keys::firstTime, 1);
        SteeringChoice::chooseFirstRunDefault();
        Progress::setInt(keys::qualityLevel, 0);
        Progress::flush();
    }
    // Comes before the check for horses, so the panels get their call even when the stage is
    // empty.
    if (HomePanels* p = panels.get()) p->openOnStart();
    if (horses.empty()) {
        Log::error("HomeCamera: the showroom has no horses");
        return;
    }
    // The index is static and outlives the scene, so it may point at a horse this stage doesn't
    // have.
    if (!horse(horseIndex)) {
        Log::error("HomeCamera: there is no horse ", horseIndex, " on the stage; showing horse 0");
        horseIndex = 0;
    }
    showHorse(true);
    setRankBar(RankImg.get(), rankOf(horseIndex), true);
    // Each bar takes the rank of the horse at its own index. Only the call above logs the step,
    // which keeps the log to the horse on show.
    for (size_t i = 0; i < rankBars.size(); ++i) setRankBar(rankBars[i].get(), rankOf(int(i)), false);
    scaleShown();
    tackAndAchievements();
}

void HomeCamera::seedRanks() {
    for (int i = 0; i < ShowroomRules::kSeededHorses; ++i) {
        const Entity* h = horse(i);
        if (!h) {
            Log::error("HomeCamera: no horse ", i, " to give its first rank");
            // The horses after a gap still get their ranks, unlike in EquipAch, whose loop ends at
            // the first missing one.
            continue;
        }
        // Ranks never fall, not even to their first-run values.
        const std::string key = keys::horseRank(*h);
        if (Progress::getInt(key) < ShowroomRules::kSeedRanks[i])
            Progress::setInt(key, ShowroomRules::kSeedRanks[i]);
    }
}

void HomeCamera::EquipAch() {
    std::vector<int> ranks;
    // Stopping at the first missing horse keeps positions in the list equal to horse indices,
    // which the write below depends on; it also means horse(i) can't be null there.
    for (int i = 0; i < ShowroomRules::kSeededHorses && horse(i); ++i) ranks.push_back(rankOf(i));
    // The copy lets the loop below store only the ranks that changed.
    const std::vector<int> before = ranks;
    ShowroomRules::raise(ranks, Chapters::levelsDone(1));
    for (size_t i = 0; i < ranks.size(); ++i)
        if (ranks[i] != before[i]) Progress::setInt(keys::horseRank(*horse(int(i))), ranks[i]);
}

void HomeCamera::setRankBar(ui::Image* bar, int rank, bool logStep) const {
    const auto fill = ShowroomRules::rankFill(rank);
    // A rank without a fill of its own leaves the bar showing what it had.
    if (!fill) return;
    if (logStep)
        if (const int step = ShowroomRules::rankStep(rank)) Log::info("Rank ", step);
    if (bar) bar->fillAmount = *fill;
}

void HomeCamera::showHorse(bool on) {
    // Works on the current horseIndex, so a change of horse needs one call to hide before the
    // index moves and one to show after.
    setShown(horses, horseIndex, on);
    setShown(horsesInfo, horseIndex, on);
}

void HomeCamera::scaleShown() {
    Entity* h = horse(horseIndex);
    if (!h) return;
    // With no scale for this horse and rank, the size set in the scene stays.
    if (const auto s = ShowroomRules::scale(horseIndex, rankOf(horseIndex)))
        h->transform().setLocalScale(Vec3(*s));
}

void HomeCamera::tackAndAchievements() {
    const int L = Chapters::levelsDone(1);
    // Pieces are only switched on here, never off, so tack not yet earned has to be hidden in the
    // scene. A piece number past the list and an empty entry both end in the log.
    for (const TackPiece& t : ShowroomRules::tack(rankOf(horseIndex), L)) {
        const auto& pieces = saddles(t.saddles);
        if (size_t(t.piece) < pieces.size() && pieces[size_t(t.piece)])
            pieces[size_t(t.piece)]->setActive(true);
        else
            Log::error("HomeCamera: Horse", t.saddles + 1, "Saddle has no piece ", t.piece);
    }
    for (int n : ShowroomRules::claims(L)) {
        // The stored mark makes an achievement count once, not at every visit to the home scene.
        // Number 0 is marked without a notice.
        if (Progress::getInt(keys::achClaimed(n)) != 0) continue;
        if (n == 0)
            Progress::setInt(keys::achClaimed(0), 1);
        else
            showNotice(n);
    }
}

void HomeCamera::showNotice(int n) {
    if (ui::Text* t = UnlockNotifyer.get()) {
        if (Entity* panel = t->entity().parent()) panel->setActive(true);
        t->text = ShowroomRules::noticeText(n);
    } else {
        Log::error("HomeCamera: no notice text for achievement ", n);
    }
    // The picture is optional and looked up by achievement number, so entry 0 of the list is
    // unused here.
    if (ui::Image* img = AchImg.get(); img && size_t(n) < AchRanked.size())
        img->sprite = AchRanked[size_t(n)];
    // Stored even when the text or picture is absent, so the claim isn't repeated at the next
    // start.
    Progress::setInt(keys::achClaimed(n), 1);
}

void HomeCamera::DisableNotifyer() {
    if (ui::Text* t = UnlockNotifyer.get())
        if (Entity* panel = t->entity().parent()) panel->setActive(false);
}

// ---- the first-run notice ----

void HomeCamera::DelayStart() {
    showObjectOf(RankNotify.get(), true);
    showObjectOf(RankBBG.get(), true);
}

void HomeCamera::onUpdate() {
    ui::Image* notice = RankNotify.get();
    // The clock runs only while the notice is visible. DelayStart shows it 2 seconds after the
    // start, so with the default 3 seconds it goes at about 5, or sooner on a press; once hidden,
    // this line ends the work.
    if (!notice || !notice->entity().activeInHierarchy()) return;
    RankNotifyTime -= Time::delta();
    if (Input::anyPressBegan() || RankNotifyTime <= 0.f) {
        showObjectOf(notice, false);
        showObjectOf(RankBBG.get(), false);
    }
}

// ---- browsing ----

void HomeCamera::browse(int step) {
    const int n = int(horses.size());
    if (n == 0) return;
    showHorse(false);
    // An index from outside the stage (a stale selection) starts again from the ends.
    int i = horseIndex + step;
    // With five horses, 4 and a step of 1 give 5 and so 0, while 0 and a step of -1 give -1 and so
    // 4. The old index is tested too: a stale 5 stepping back would give 4, but starts from 0
    // instead.
    if (i >= n || horseIndex >= n) i = 0;
    if (i < 0) i = n - 1;
    // This is the ride scenes' own selection, so browsing to a horse also picks it.
    horseIndex = i;
    showHorse(true);
    // Size depends on the horse and its rank, so it is set again; the bars in rankBars were filled
    // at start.
    scaleShown();
}

void HomeCamera::Next() {
    browse(1);
}

void HomeCamera::Previous() {
    browse(-1);
}

} // namespace gallop::game

/*
 * Exercises the showroom that starts with the home scene: seeding and raising the horses' ranks,
 * dressing and scaling the horse on show, the notices, browsing, and the banner request. The
 * fixture builds a small stage and steps one frame to start it, and the tests then read the
 * entities and the saved keys. The save is what links one visit to the next: a test writes
 * progress, calls comeHome to replace the world and the stage, and checks what the new start made
 * of it. Pointers into the old stage are dead after that, and cam is set anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "game/menus/HomeCamera.h"
#include "game/menus/HomePanels.h"
#include "game/menus/ShowroomRules.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RideChoice.h"
#include "tests/game/menus/MenusFixture.h"

namespace gallop::game::test {
namespace {

// The order is the horse index, and the names make up the keys that the ranks are saved under.
const char* const kNames[6] = {"Duke", "Ember", "Raven", "Misty", "Sunny", "Dusty"};

// The stage as the home scene builds it, in miniature: six hidden horses with four tack pieces
// each (the first five), an info panel with its own rank bar each, the notices hidden.
class HomeCameraTest : public MenusTest {
protected:
    // With start false the first frame is left to the caller, who can then change the stage before
    // the showroom starts on it.
    HomeCamera* stage(bool start = true) {
        {
            BuildScope scope;
            Entity* root = Entity::create("Showroom");
            cam = root->addComponent<HomeCamera>();
            for (int i = 0; i < 6; ++i) {
                Entity* h = Entity::create(kNames[i], root);
                h->setActive(false);
                cam->horses.push_back(h);
                Entity* info = Entity::create(std::string("Info") + kNames[i], root);
                info->setActive(false);
                cam->horsesInfo.push_back(info);
                cam->rankBars.push_back(ui(Entity::create("Bar", info))->addComponent<ui::Image>());
                // The sixth horse has no tack, so no list is filled for it.
                if (i == 5) continue;
                std::vector<Ref<Entity>> pieces;
                for (int p = 0; p < 4; ++p) {
                    Entity* piece = Entity::create("Piece" + std::to_string(p), h);
                    piece->setActive(false);
                    pieces.push_back(piece);
                }
                // The tack lists are five separate members; the array of pointers lets the loop
                // fill the one for horse i.
                std::vector<Ref<Entity>>* all[5] = {&cam->Horse1Saddle, &cam->Horse2Saddle,
                                                    &cam->Horse3Saddle, &cam->Horse4Saddle,
                                                    &cam->Horse5Saddle};
                *all[i] = pieces;
            }
            cam->RankImg = ui(Entity::create("RankBar", root))->addComponent<ui::Image>();
            // Ranks fill the bar in steps of 0.2, so 0.5 matches none of them and the start has to
            // write the bar for a check to pass.
            cam->RankImg->fillAmount = 0.5f;
            // The text and the picture are children of one hidden entity, so the notice is shown
            // or hidden through the parent, which is what noticeUp looks at.
            Entity* notice = ui(Entity::create("Notice", root));
            notice->setActive(false);
            cam->UnlockNotifyer = ui(Entity::create("Text", notice))->addComponent<ui::Text>();
            cam->AchImg = ui(Entity::create("Picture", notice))->addComponent<ui::Image>();
            // Indexed by achievement number, so the pictures begin at 1.
            cam->AchRanked = {"", "horse", "reins", "saddle", "trophy"};
            cam->RankNotify = ui(Entity::create("RankNotify", root))->addComponent<ui::Image>();
            cam->RankBBG = ui(Entity::create("RankBBG", root))->addComponent<ui::Image>();
            cam->RankNotify->entity().setActive(false);
            cam->RankBBG->entity().setActive(false);
        }
        if (start) frames(1);
        return cam;
    }
    // Gives the entity its Rect and hands it back, so a picture or text can be added in the same
    // expression.
    static Entity* ui(Entity* e) {
        e->addComponent<ui::Rect>();
        return e;
    }
    // A new visit to the home scene: the old stage gone, a new one started.
    HomeCamera* comeHome() {
        World::reset();
        Scenes::load("Home");
        return stage();
    }
    static int rank(int horse) { return Progress::getInt(keys::horseRankForName(kNames[horse])); }
    static void setRank(int horse, int r) { Progress::setInt(keys::horseRankForName(kNames[horse]), r); }
    static std::vector<int> ranks() {
        std::vector<int> out;
        for (int i = 0; i < 6; ++i) out.push_back(rank(i));
        return out;
    }
    bool noticeUp() const { return cam->UnlockNotifyer->entity().parent()->activeSelf(); }
    // Lists the indexes of the pieces that are on. Only horses 0 to 4 may be asked for, as the
    // stage gives the sixth no pieces to index.
    std::vector<int> piecesShown(int horse) const {
        std::vector<int> out;
        for (int p = 0; p < 4; ++p)
            if (cam->saddles(horse)[size_t(p)]->activeSelf()) out.push_back(p);
        return out;
    }
    // One frame with the key down and one with it up, so the key is not left held for the frames
    // that follow.
    static void press() {
        Input::beginFrame();
        Input::simulateKey(Key::Space, true);
        World::get().frame(0.02f);
        Input::beginFrame();
        Input::simulateKey(Key::Space, false);
        World::get().frame(0.02f);
    }

    HomeCamera* cam = nullptr;
};

TEST_F(HomeCameraTest, TheFirstRunSeedsTheRanksOnceAndStoresItsDefaults) {
    stage();
    EXPECT_EQ(ranks(), (std::vector<int>{1, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Progress::getInt(keys::firstTime), 1);
    EXPECT_TRUE(Progress::has(keys::useAccelerometer));
    // Only the accelerometer choice is written on the first run; the key for the buttons stays
    // absent.
    EXPECT_FALSE(Progress::has(keys::useButtons));
    // The stored value is 0, so the key itself is checked too: that tells a default which was
    // written from one which was not.
    EXPECT_TRUE(Prefs::has(keys::qualityLevel));
    EXPECT_EQ(Progress::getInt(keys::qualityLevel), 0);
    // Flushed: a store opened afresh on the same folder finds it all.
    {
        // The live store is set aside and a second one is opened on the same folder, so the values
        // read here can only have come from disk. The live one is put back afterwards for the rest
        // of the test.
        auto live = Prefs::replace();
        ASSERT_TRUE(Prefs::open(world.folder().string()));
        EXPECT_EQ(Progress::getInt(keys::firstTime), 1);
        EXPECT_EQ(Progress::getInt(keys::horseRankForName("Dusty")), 5);
        Prefs::replace(std::move(live));
    }
    // Horse 0 on show at rank 1.
    EXPECT_TRUE(cam->horses[0]->activeSelf());
    EXPECT_TRUE(cam->horsesInfo[0]->activeSelf());
    // Rank 1 gives a bar of 0.2 x 1 and a scale of 1.3.
    EXPECT_FLOAT_EQ(cam->RankImg->fillAmount, 0.2f);
    EXPECT_FLOAT_EQ(cam->horses[0]->transform().localScale().x, 1.3f);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(cam->rankBars[size_t(i)]->fillAmount, std::min(0.2f * float(rank(i)), 1.f));

    // Later visits never seed again, whatever the ranks have become.
    setRank(0, 3);
    // A rank of 0 is what the first run would fill in, so finding it still 0 after the visit shows
    // that seeding did not run again.
    setRank(5, 0);
    comeHome();
    EXPECT_EQ(ranks(), (std::vector<int>{3, 1, 2, 3, 4, 0}));
    // 3 s, well past the 2 s after which a first run would show its notice.
    frames(150);
    EXPECT_FALSE(cam->RankNotify->entity().activeSelf()) << "the first-run notice is the first run's only";
}

TEST_F(HomeCameraTest, ASaveThatHasRanksKeepsThemThroughTheFirstRun) {
    // Written before the first stage starts. The 6 has to survive, while the stored 0 counts as no
    // rank and gets its seed of 1.
    setRank(2, 6);
    setRank(0, 0);
    stage();
    EXPECT_EQ(ranks(), (std::vector<int>{1, 1, 6, 3, 4, 5}));
}

TEST_F(HomeCameraTest, TheFirstRunNoticeComesAfterTwoSecondsAndGoesAfterThreeOrAtAPress) {
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "left alone");
        // The pass before has marked the first run as done; 0 makes the next visit a first run
        // again.
        Progress::setInt(keys::firstTime, 0);
        comeHome();
        Entity& notice = cam->RankNotify->entity();
        // With the frame stage() steps this is 96 frames, or 1.92 s. Ten more make 2.12 s, just
        // past the delay.
        frames(95);
        EXPECT_FALSE(notice.activeSelf()) << "before 2 s";
        frames(10);
        ASSERT_TRUE(notice.activeSelf());
        EXPECT_TRUE(cam->RankBBG->entity().activeSelf());
        if (pressed) {
            // Only about 0.2 s into the notice's 3 s, so it is the press that takes it down and
            // not the time.
            frames(10);
            press();
            EXPECT_FALSE(notice.activeSelf());
        } else {
            // This reaches 246 frames, or 4.92 s, just short of the 5 s at which the notice is due
            // to go; the 15 frames after it end at 5.22 s.
            frames(140);
            EXPECT_TRUE(notice.activeSelf()) << "up for 3 s";
            frames(15);
            EXPECT_FALSE(notice.activeSelf());
        }
        EXPECT_FALSE(cam->RankBBG->entity().activeSelf());
    }
}

TEST_F(HomeCameraTest, EachAchievementIsAnnouncedOnce) {
    struct Case {
        int levels;
        int achievement;
        const char* sprite; // empty: claimed without a notice
    };
    // The counts rise from row to row because the claims stay in the save: each visit has just one
    // new achievement to deal with, and the earlier ones are already claimed.
    const Case cases[] = {{4, 0, ""}, {6, 1, "horse"}, {8, 2, "reins"}, {10, 3, "saddle"}, {12, 4, "trophy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("levels " + std::to_string(c.levels));
        Progress::setInt(keys::levelsPlayed, c.levels);
        comeHome();
        EXPECT_EQ(Progress::getInt(keys::achClaimed(c.achievement)), 1);
        if (*c.sprite) {
            ASSERT_TRUE(noticeUp());
            EXPECT_EQ(cam->UnlockNotifyer->text, ShowroomRules::noticeText(c.achievement));
            EXPECT_EQ(cam->AchImg->sprite, c.sprite);
            // Taken down by hand before the next visit, which checks that the way the notice is
            // closed works too.
            cam->DisableNotifyer();
            EXPECT_FALSE(noticeUp());
        } else {
            EXPECT_FALSE(noticeUp());
        }
        // The level count is the same as before, so it is the stored claim that keeps the second
        // visit quiet.
        comeHome();
        EXPECT_FALSE(noticeUp()) << "announced again";
    }
    // Past the last level the last notice was already given.
    Progress::setInt(keys::levelsPlayed, 13);
    comeHome();
    EXPECT_FALSE(noticeUp());
}

TEST_F(HomeCameraTest, LevelSixRaisesTheFirstTwoHorsesAndDressesHorseZero) {
    // The first run comes first, with no levels played, so the ranks start from their seeds of 1,
    // 1, 2, 3, 4, 5 and the raise can be told from the seeding.
    stage();
    Progress::setInt(keys::levelsPlayed, 6);
    comeHome();
    EXPECT_EQ(ranks(), (std::vector<int>{2, 2, 2, 3, 4, 5}));
    EXPECT_TRUE(noticeUp());
    EXPECT_EQ(cam->UnlockNotifyer->text, "Achievement Unlocked : HEADSTALL IS UNLOCKED");
    // At rank 2 the horse wears pieces 0 and 2 and not the first two in the list.
    EXPECT_EQ(piecesShown(0), (std::vector<int>{0, 2}));
    // Both follow from rank 2: the bar is 2 x 0.2, and the scale is 0.05 above the 1.3 of rank 1.
    EXPECT_FLOAT_EQ(cam->RankImg->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(cam->horses[0]->transform().localScale().x, 1.35f);
}

TEST_F(HomeCameraTest, TheLastLevelTakesRankFiveToSixAndKeepsTheScale) {
    stage();
    Progress::setInt(keys::levelsPlayed, 12);
    comeHome();
    EXPECT_EQ(ranks(), (std::vector<int>{5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(cam->UnlockNotifyer->text, ShowroomRules::noticeText(4));
    Progress::setInt(keys::levelsPlayed, 13);
    // The steps of comeHome are written out here because the scale has to be changed after the
    // stage is built and before its first frame.
    World::reset();
    Scenes::load("Home");
    stage(false);
    // A size that the rank checks do not use, so finding it unchanged shows that a start at rank 6
    // leaves the scale alone.
    cam->horses[0]->transform().setLocalScale(Vec3(1.7f));
    frames(1);
    EXPECT_EQ(ranks(), (std::vector<int>{6, 6, 6, 6, 6, 6}));
    // Six steps of 0.2 would be 1.2; the bar stops at full.
    EXPECT_FLOAT_EQ(cam->RankImg->fillAmount, 1.f);
    EXPECT_FLOAT_EQ(cam->horses[0]->transform().localScale().x, 1.7f);
    EXPECT_EQ(piecesShown(4), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(HomeCameraTest, BrowsingWrapsRescalesAndLeavesTheBarAlone) {
    stage();
    // Lowered from its seed of 4, so the 1.35 checked below has to come from this horse's own rank
    // at the time it is shown.
    setRank(4, 2);
    const float bar = cam->RankImg->fillAmount;
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        cam->Next();
        seen.push_back(HomeCamera::horseIndex);
        int up = 0;
        // Adds one only when a horse and its info panel are both on, so a total of 1 means that
        // exactly one matching pair is up.
        for (size_t h = 0; h < 6; ++h) up += cam->horses[h]->activeSelf() && cam->horsesInfo[h]->activeSelf();
        EXPECT_EQ(up, 1);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
    EXPECT_FLOAT_EQ(cam->horses[4]->transform().localScale().x, 1.35f) << "by its own rank";
    EXPECT_FLOAT_EQ(cam->horses[5]->transform().localScale().x, 1.f) << "the sixth horse keeps its size";
    EXPECT_FLOAT_EQ(cam->RankImg->fillAmount, bar);
    // The seven steps ended on horse 1, so two steps back go through 0 and wrap to 5.
    cam->Previous();
    cam->Previous();
    EXPECT_EQ(HomeCamera::horseIndex, 5);
    EXPECT_TRUE(cam->horses[5]->activeSelf());
    EXPECT_FALSE(cam->horses[0]->activeSelf());
    EXPECT_EQ(RideSelection::horseIndex, 5) << "the rides ride the horse on show";
}

TEST_F(HomeCameraTest, ARideEndedWithNextOpensItsLevelsWhicheverStartsFirst) {
    for (bool cameraFirst : {true, false}) {
        SCOPED_TRACE(cameraFirst ? "showroom first" : "panels first");
        World::reset();
        // Set after the reset and before anything is built, so that both components find the
        // choice when they start.
        HomeCamera::selectLevel = true;
        RideChoice::chooseChapter(2);
        HomePanels* panels = nullptr;
        {
            BuildScope scope;
            Entity* root = Entity::create("Menus");
            // The showroom is created either before or after the panels, and both orders have to
            // end on the same panel with the flag cleared.
            if (cameraFirst) cam = Entity::create("Showroom")->addComponent<HomeCamera>();
            panels = root->addComponent<HomePanels>();
            panels->mainMenu = Entity::create("MainMenu", root);
            panels->chapterPanel = Entity::create("Chapters", root);
            panels->levelPanels = {Entity::create("Levels1", root), Entity::create("Levels2", root)};
            if (!cameraFirst) cam = Entity::create("Showroom")->addComponent<HomeCamera>();
            // Linked inside the scope, once both exist, so the showroom has its panels by the
            // first frame in either order.
            cam->panels = panels;
        }
        frames(1);
        ASSERT_NE(panels->shown(), nullptr);
        EXPECT_EQ(panels->shown()->name(), "Levels2");
        EXPECT_FALSE(panels->mainMenu->activeSelf());
        EXPECT_FALSE(HomeCamera::selectLevel);
    }
}

TEST_F(HomeCameraTest, TheBannerIsRequestedOnlyWhenThereIsNone) {
    for (bool banner : {false, true}) {
        World::reset();
        auto* ads = Entity::create("Services")->addComponent<AdsManager>();
        // The fake has its banner before the stage starts, because the calls checked below are
        // made during the one frame that stage() steps.
        if (banner) ads->holdBanner();
        stage();
        // ShowBanner is expected in both cases; RequestBanner comes ahead of it only when no
        // banner is held.
        const std::vector<std::string> want = banner
                                                  ? std::vector<std::string>{"ShowBanner"}
                                                  : std::vector<std::string>{"RequestBanner", "ShowBanner"};
        EXPECT_EQ(ads->calls, want) << "banner " << banner;
    }
}

} // namespace
} // namespace gallop::game::test

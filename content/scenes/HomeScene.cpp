#include "content/scenes/HomeScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "animal/HorseFactory.h"
#include "animal/HorseModel.h"
#include "content/builders/Daylight.h"
#include "content/builders/HomeActionBar.h"
#include "content/builders/Props.h"
#include "content/builders/ShowroomPanels.h"
#include "content/builders/ShowroomStage.h"
#include "content/records/ChapterLevels.h"
#include "content/records/PriceList.h"
#include "content/records/StableBook.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shapes.h"
#include "engine/render/Textures.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "game/menus/CameraDrift.h"
#include "game/menus/ChapterSelection.h"
#include "game/menus/HomePanels.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Mainmenu.h"
#include "game/menus/deviceinfo.h"
#include "game/ride/Chapters.h"
#include "game/ride/RideSelection.h"
#include "game/ui/FocusOnShow.h"
#include "game/ui/HudKit.h"

namespace gallop::content {

// Sections: the paddock; the main menu; the chapter panel; the level panels; the builder.

namespace {

using game::HudKit;
using namespace ui;
namespace names = homenames;

const Vec4 kInk = rgb(HudKit::kInk);
const Vec4 kWhite{1.f};
const Vec4 kMuted = rgba(0x2b2118a0);

constexpr int kLevelColumns = 10;
constexpr Vec2 kLevelTile{100.f, 112.f};
constexpr float kLevelGap = 14.f;

// ---- the paddock ----

// The showroom's horses stand in it (ShowroomStage).
void paddock() {
    Daylight d;
    d.fogStart = 40.f;
    d.fogEnd = 220.f;
    d.shadowDistance = 25.f;
    d.sunEuler = {42.f, -140.f, 0.f};
    applyDaylight(d);
    // The horse stands right of centre, leaving the left of the screen to the menu.
    const Vec3 lookAt{-1.7f, 1.05f, 0.f};
    Entity* camera = firstCamera({-2.9f, 1.55f, -5.6f}, lookAt, 300.f);
    camera->addComponent<game::CameraDrift>()->target = lookAt;

    const int texture = Graphics::textureSize(256);
    Entity* ground = Props::place("Ground", nullptr, Props::share(Shapes::plane(240.f, 240.f, 8, 8, 60.f)),
                                  Material::make(hexColour(0x6f9e46), Textures::grass(texture)), false);
    auto* floor = ground->addComponent<BoxCollider>();
    floor->size = {240.f, 1.f, 240.f};
    floor->center = {0.f, -0.5f, 0.f};

    // A post-and-rail fence behind the horse, and a few trees beyond it.
    Mesh fence;
    for (int i = -7; i <= 7; ++i)
        fence.append(Shapes::box({0.16f, 1.3f, 0.16f}), Props::trs({float(i) * 2.6f, 0.65f, 5.f}));
    for (float y : {0.55f, 1.05f})
        fence.append(Shapes::box({2.6f * 14.f, 0.1f, 0.06f}), Props::trs({0.f, y, 5.f}));
    Props::place("Fence", nullptr, Props::share(std::move(fence)),
                 Material::make(hexColour(0xf4f1ea), Textures::wood(Vec4(1.f), 128)));

    Mesh trunks, crowns;
    const Vec3 trees[] = {{-14.f, 0.f, 16.f}, {-6.f, 0.f, 22.f},  {5.f, 0.f, 14.f}, {13.f, 0.f, 24.f},
                          {22.f, 0.f, 15.f},  {-24.f, 0.f, 26.f}, {30.f, 0.f, 30.f}};
    const Mesh blob = Shapes::sphere(1.f, 10, 7);
    for (size_t i = 0; i < std::size(trees); ++i) {
        const float k = 1.f + 0.15f * float(i % 3);
        trunks.append(Shapes::frustum(0.3f * k, 0.16f * k, 3.f * k, 9, false),
                      Props::trs(trees[i] + Vec3(0.f, 1.5f * k, 0.f)));
        for (int b = 0; b < 3; ++b) {
            const float a = float(b) * 2.1f + float(i);
            const Vec3 c =
                trees[i] + Vec3(std::cos(a) * 0.9f * k, (3.6f + 0.3f * float(b)) * k, std::sin(a) * 0.9f * k);
            crowns.append(blob, Props::trs(c, Quat(1, 0, 0, 0), Vec3(1.7f * k)));
        }
    }
    Props::place("Trunks", nullptr, Props::share(std::move(trunks)),
                 Material::make(hexColour(0x6e5038), Textures::wood(Vec4(1.f), 128, 8)));
    Props::place("Crowns", nullptr, Props::share(std::move(crowns)),
                 Material::make(hexColour(0x4f8a3a), Textures::foliage(Vec4(1.f), texture)));
}

// ---- pieces ----

Entity* hidden(Entity* e) {
    e->setActive(false);
    return e;
}

Text* caption(Entity* parent, const std::string& name, const std::string& s, float size, Align a, Vec4 c) {
    return HudKit::label(name, parent, s, size, true, a, c);
}

// A header over a dimmed scene: the back button at the left, the title across the top.
void header(Entity* panel, const std::string& title, Vec4 accent, game::HomePanels* panels,
            const char* back) {
    HudKit::backdrop(panel, 0.35f);
    Entity* band = HudKit::card("Header", panel, Align::Top, {0, 22}, {560, 76}, accent, 4.f);
    caption(band, "Title", title, 34, Align::Center, HudKit::inkOn(accent))->rect().stretch(0, 0, 0, 6);
    Button* b =
        HudKit::button("Back", panel, Align::TopLeft, {24, 14}, {92, 92}, rgb(HudKit::kWood), "arrow_left");
    b->onClick.bind(panels, back);
    panel->addComponent<BackHandler>()->onBack.bind(panels, back);
}

// ---- the main menu ----

Entity* mainMenu(Entity* canvas, game::HomePanels* panels) {
    Entity* menu = HudKit::node(names::mainMenu, canvas, Align::Center, {0, 0}, {1280, 720});
    menu->getComponent<Rect>()->stretch();
    menu->addComponent<game::Mainmenu>();

    // Below the band the banner takes at the top of the main menu.
    Entity* title = HudKit::card("TitleCard", menu, Align::TopLeft, {48, 112}, {560, 212}, rgba(0xfff8ecf2));
    Entity* stripe = HudKit::node("Stripe", title, Align::TopLeft, {28, 30}, {10, 130});
    HudKit::picture(stripe, "white", rgb(HudKit::kGold))->raycastTarget = false;
    caption(title, "Title", "Gallop Trails", 66, Align::TopLeft, kInk)->rect().stretch(58, 26, 20, 0);
    // Room for two lines under the title, for a larger text size; the no-break spaces keep each
    // kind of ride whole on its line and the dots after the words they follow.
    Text* tagline = caption(title, "Tagline",
                            "Show\xc2\xa0jumping\xc2\xa0\xc2\xb7 Races\xc2\xa0\xc2\xb7 Free\xc2\xa0roam", 24,
                            Align::BottomLeft, kMuted);
    tagline->rect().stretch(60, 106, 20, 30);
    tagline->wrap = true;

    Button* play = HudKit::button(names::playButton, menu, Align::BottomLeft, {48, -60}, {360, 120},
                                  rgb(HudKit::kGreen), "play", "PLAY");
    play->onClick.bind(panels, "Play");
    menu->addComponent<game::FocusOnShow>()->first = play;
    return menu;
}

// ---- the chapter panel ----

struct ChapterCard {
    const char* title;
    const char* kind;
    const char* sprite;
    const char* intro;
    const char* levelPanel; // the object name of its level panel
    const char* levelsHeader;
};

const ChapterCard kCards[2] = {
    {"CHAPTER 1", "Show Jumping", "jump", "Clear the fences in order before the clock runs out.",
     names::levelPanel1, "SHOW JUMPING"},
    {"CHAPTER 2", "Lap Race", "trophy", "Race the laps against rival horses. Win to meet more.",
     names::levelPanel2, "LAP RACE"},
};

// What opens a locked chapter.
std::string lockedHint(int chapter) {
    return "Finish " + std::to_string(game::Chapters::opensAt(chapter)) + " show-jumping levels";
}

// A lock over a card that is not open yet: the icon and what opens it.
void lockBadge(Entity* parent, Vec2 pos, float size) {
    Entity* disc = HudKit::node("Lock", parent, Align::Center, pos, {size, size});
    HudKit::picture(disc, "circle", rgba(0x2b2118d8))->raycastTarget = false;
    HudKit::icon("Icon", disc, "lock", Align::Center, {0, -2}, size * 0.55f, kWhite);
}

Entity* chapterCard(Entity* panel, int chapter, bool open, std::vector<Ref<Entity>>& intros) {
    const ChapterCard& c = kCards[chapter - 1];
    const Vec4 accent = HudKit::accent(chapter);
    // The card's own button says whether the chapter is open; it is a face, not a control. The
    // holder carries it, so that hiding the card hides its shadow too.
    Entity* holder =
        HudKit::node("Chapter" + std::to_string(chapter), panel, Align::Center, {-170, 10}, {520, 400});
    Entity* card = HudKit::card("Card", holder, Align::Center, {0, 0}, {520, 400}, rgb(HudKit::kCard));
    auto* b = holder->addComponent<Button>();
    b->navigable = false;
    b->disabledTint = Vec4(1.f);
    b->interactable = open;
    Entity* band = HudKit::node("Band", card, Align::Top, {0, 0}, {520, 120});
    HudKit::picture(band, "panel", accent, true)->raycastTarget = false;
    caption(band, "Number", c.title, 22, Align::TopLeft, rgba(0xffffffc8))->rect().stretch(30, 20, 0, 0);
    caption(band, "Kind", c.kind, 46, Align::BottomLeft, kWhite)->rect().stretch(30, 0, 0, 18);
    Entity* art = HudKit::node("Art", card, Align::Center, {0, 30}, {150, 150});
    HudKit::picture(art, "circle", rgb(HudKit::kSand))->raycastTarget = false;
    HudKit::icon("Icon", art, c.sprite, Align::Center, {0, 0}, 96, accent);
    if (!open) lockBadge(card, {0, 30}, 110);

    // The intro sits on the card's foot, shown and hidden with it.
    Entity* intro =
        HudKit::node("Intro" + std::to_string(chapter), panel, Align::Center, {-170, 165}, {460, 80});
    Text* t =
        Text::label("Text", intro, open ? c.intro : lockedHint(chapter), 24, false, Align::Center, kInk);
    t->rect().stretch();
    intros.push_back(intro);
    return holder;
}

void freeRoamTile(Entity* panel, game::ChapterSelection& chapters, game::HomePanels* panels, bool open) {
    const Vec4 accent = HudKit::accent(3);
    Entity* tile = HudKit::card("FreeRoam", panel, Align::Center, {400, 10}, {300, 400}, rgb(HudKit::kCard));
    Entity* band = HudKit::node("Band", tile, Align::Top, {0, 0}, {300, 120});
    HudKit::picture(band, "panel", accent, true)->raycastTarget = false;
    caption(band, "Number", "CHAPTER 3", 22, Align::TopLeft, rgba(0xffffffc8))->rect().stretch(24, 20, 0, 0);
    caption(band, "Kind", "Free Roam", 40, Align::BottomLeft, kWhite)->rect().stretch(24, 0, 0, 18);
    Entity* art = HudKit::node("Art", tile, Align::Top, {0, 132}, {84, 84});
    HudKit::picture(art, "circle", rgb(HudKit::kSand))->raycastTarget = false;
    HudKit::icon("Icon", art, open ? "star" : "lock", Align::Center, {0, 0}, 50, open ? accent : kInk);

    // How far the ride's time allowance has grown, one step per ride won.
    caption(tile, "BarCaption", "RIDE TIME", 16, Align::TopLeft, kMuted)->rect().stretch(24, 228, 0, 0);
    Entity* well = HudKit::node("BarWell", tile, Align::Top, {0, 252}, {252, 22});
    HudKit::picture(well, "panel", rgb(HudKit::kSand), true)->raycastTarget = false;
    Entity* fill = HudKit::node("Chapter3Slider", well, Align::Left, {0, 0}, {252, 22});
    Image* bar = HudKit::picture(fill, "white", accent);
    bar->raycastTarget = false;
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.16f;
    chapters.Chapter3Slider = fill;

    Button* ride = HudKit::button(names::freeRoamButton, tile, Align::Bottom, {0, -22}, {252, 90}, accent,
                                  open ? "play" : "lock", "RIDE");
    ride->onClick.bind(panels, "OpenFreeRoam");
    ride->interactable = open;
    chapters.chapter3Button = ride;
    // Under the tile while it is locked, as the chapter cards say it on their foot.
    if (!open) {
        Entity* hint = HudKit::node("FreeRoamHint", panel, Align::Center, {400, 252}, {340, 72});
        HudKit::picture(hint, "panel", rgba(0xfff8ece6), true)->raycastTarget = false;
        Text::label("Text", hint, lockedHint(3), 20, false, Align::Center, kInk)
            ->rect()
            .stretch(10, 4, 10, 4);
    }
}

Entity* chapterPanel(Entity* canvas, game::HomePanels* panels) {
    Entity* panel = HudKit::node(names::chapterPanel, canvas, Align::Center, {0, 0}, {1280, 720});
    panel->getComponent<Rect>()->stretch();
    header(panel, "CHOOSE A CHAPTER", rgb(HudKit::kCard), panels, "BackToMenu");
    auto* chapters = panel->addComponent<game::ChapterSelection>();

    // The locks the panel sets on its first start, drawn to match.
    for (int c = 1; c <= 2; ++c)
        chapters->chapters.push_back(
            hidden(chapterCard(panel, c, c == 1 || game::Chapters::chapterOpen(c), chapters->intros)));
    for (const Ref<Entity>& i : chapters->intros) i->setActive(false);
    chapters->chapter2Button = chapters->chapters[1]->getComponent<Button>();

    Button* previous = HudKit::roundButton(names::previousButton, panel, Align::Center, {-500, 10}, 96,
                                           rgb(HudKit::kWood), "arrow_left");
    previous->onClick.bind(chapters, "Previous");
    Button* next = HudKit::roundButton(names::nextButton, panel, Align::Center, {160, 10}, 96,
                                       rgb(HudKit::kWood), "arrow_right");
    next->onClick.bind(chapters, "Next");

    Button* start = HudKit::button(names::startButton, panel, Align::Center, {-170, 282}, {320, 96},
                                   rgb(HudKit::kGreen), "play", "START");
    start->onClick.bind(panels, "StartChapter");
    chapters->startButton = start;

    freeRoamTile(panel, *chapters, panels, game::Chapters::chapterOpen(3));
    panel->addComponent<game::FocusOnShow>()->first = start;
    return hidden(panel);
}

// ---- the level panels ----

Button* levelButton(Entity* grid, int level, Vec4 accent, bool done, game::LevelSelection& levels) {
    const int i = level - 1;
    const Vec2 at{float(i % kLevelColumns) * (kLevelTile.x + kLevelGap),
                  float(i / kLevelColumns) * (kLevelTile.y + kLevelGap)};
    Entity* e = HudKit::node("Level" + std::to_string(level), grid, Align::TopLeft, at, kLevelTile);
    HudKit::picture(e, "button", kWhite, true);
    auto* b = e->addComponent<Button>();
    b->disabledTint = Vec4(0.82f, 0.78f, 0.72f, 1.f);
    // The arrows walk the grid as drawn, over locked levels too.
    b->focusableWhenDisabled = true;
    b->onClick.bind(&levels, "SetLevel", level);

    // 0: the marker of the level the panel points at, a gold ring with a play badge. The badge
    // sits inside the tile's top corner: over the edge, the focus ring drawn round the tile would
    // cross it and the grid's scroll view would cut its top off.
    Entity* marker = HudKit::node("Marker", e, Align::Center, {0, 0}, kLevelTile + Vec2(12.f));
    HudKit::picture(marker, "focus_ring", rgb(HudKit::kGold), true)->raycastTarget = false;
    Entity* flag = HudKit::node("Flag", marker, Align::TopRight, {-10, 10}, {28, 28});
    HudKit::picture(flag, "circle", rgb(HudKit::kGold))->raycastTarget = false;
    HudKit::icon("Icon", flag, "play", Align::Center, {1, 0}, 16, kWhite);
    // 1: the open look, the number in the chapter's colour and a tick once the level is done.
    Entity* open = HudKit::node("Open", e, Align::Center, {0, 0}, kLevelTile);
    // A level done lifts its number over the tick, but no higher than the marker's badge.
    caption(open, "Number", std::to_string(level), 46, Align::Center, accent)
        ->rect()
        .stretch(0, done ? 18 : 0, 0, done ? 28 : 6);
    if (done) HudKit::icon("Done", open, "check", Align::Bottom, {0, -12}, 24, rgb(HudKit::kGreen));
    // 2: the lock, with the number faded beneath it.
    Entity* lock = HudKit::node("Locked", e, Align::Center, {0, 0}, kLevelTile);
    caption(lock, "Number", std::to_string(level), 22, Align::Bottom, kMuted)->rect().stretch(0, 0, 0, 12);
    HudKit::icon("Lock", lock, "lock", Align::Center, {0, -10}, 44, rgba(0x2b2118c0));
    return b;
}

Entity* levelPanel(Entity* canvas, game::HomePanels* panels, int chapter) {
    const ChapterCard& look = kCards[chapter - 1];
    const char* name = look.levelPanel;
    Entity* panel = HudKit::node(name, canvas, Align::Center, {0, 0}, {1280, 720});
    panel->getComponent<Rect>()->stretch();
    const Vec4 accent = HudKit::accent(chapter);
    header(panel, look.levelsHeader, accent, panels, "BackToChapters");
    auto* levels = panel->addComponent<game::LevelSelection>();

    // A button for every level the content holds.
    const int count = std::max(game::Chapters::of(chapter).levels, 1);
    const int rows = (count + kLevelColumns - 1) / kLevelColumns;
    const float gridW = float(kLevelColumns) * kLevelTile.x + float(kLevelColumns - 1) * kLevelGap;
    const float gridH = float(rows) * kLevelTile.y + float(rows - 1) * kLevelGap;
    Entity* card =
        HudKit::card("Levels", panel, Align::Center, {0, 60}, {gridW + 56, gridH + 110}, rgba(0xfff8ecf4));
    caption(card, "Caption", "CHOOSE A LEVEL", 20, Align::TopLeft, kMuted)->rect().stretch(30, 20, 0, 0);

    // The grid sits in a sideways scroll view, so a longer chapter only needs more columns.
    Entity* view = HudKit::node("View", card, Align::TopLeft, {16, 64}, {gridW + 24, gridH + 30});
    auto* scroll = view->addComponent<ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    Entity* grid = HudKit::node("Grid", view, Align::TopLeft, {0, 0}, {gridW + 24, gridH + 30});
    scroll->content = grid->getComponent<Rect>();
    Entity* inset = HudKit::node("Inset", grid, Align::TopLeft, {12, 14}, {gridW, gridH});
    const int progress = game::Chapters::levelsDone(chapter);
    for (int level = 1; level <= count; ++level)
        levels->levelButtons.push_back(levelButton(inset, level, accent, level <= progress, *levels));

    // The notice of what a newly reached stage brings.
    Entity* notice = HudKit::node("Notice", panel, Align::Top, {0, 122}, {720, 64});
    HudKit::picture(notice, "panel", rgb(HudKit::kGold), true);
    HudKit::icon("Star", notice, "star", Align::Left, {16, 0}, 38, kWhite);
    levels->NotifyImage = notice->getComponent<Image>();
    levels->NotifyText = caption(notice, "Text", "", 24, Align::Center, kInk);
    levels->NotifyText->rect().stretch(64, 0, 24, 4);
    hidden(notice);
    return hidden(panel);
}

} // namespace

void buildHome(gallop::Scene&, std::any&) {
    // The memory tier first: the settings panel reads it when it wakes.
    Entity::create("DeviceInfo")->addComponent<game::deviceinfo>();
    // The level grids follow the records as they are now.
    ChapterLevels::publish();
    paddock();
    const StableBook stable = StableBook::load();
    const PriceList prices = PriceList::load();
    ShowroomObjects stage = ShowroomStage::build(stable, prices);

    Entity* root = Entity::create(names::canvas);
    root->addComponent<Rect>();
    root->addComponent<Canvas>();
    auto* panels = root->addComponent<game::HomePanels>();
    panels->mainMenu = mainMenu(root, panels);
    panels->chapterPanel = chapterPanel(root, panels);
    panels->chapterSelection = panels->chapterPanel->getComponent<game::ChapterSelection>();
    for (int c = 1; c <= 2; ++c) panels->levelPanels.push_back(levelPanel(root, panels, c));
    ShowroomPanels::build(root, *panels, stage, stable, prices);
    addHomeActions(root, panels->mainMenu.get());
    ShowroomPanels::raiseDialogs(root);
}

} // namespace gallop::content

#include "content/builders/RideHud.h"

#include <string>

#include "content/builders/ClickSounds.h"
#include "content/builders/RideHudNames.h"
#include "content/prefabs/BannerGap.h"
#include "content/prefabs/ClearOfBanner.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Rect.h"
#include "game/ride/Chapters.h"
#include "game/ride/GameManager.h"
#include "game/ui/CoversWhileShown.h"
#include "game/ui/FocusOnShow.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudKit.h"
#include "game/ui/LevelCompleteUI.h"
#include "game/ui/LevelFailUI.h"
#include "game/ui/Pulse.h"
#include "game/ui/RaceStanding.h"
#include "game/ui/ShortcutKeys.h"

namespace gallop::content {

// Sections: readouts; clock and pause; riding controls; mount; banners; tutorial card; pause
// panel; complete panel; fail panel; the builder.

namespace {

using game::HudKit;
using namespace ui;
namespace names = hudnames;

const Vec4 kInk = rgb(HudKit::kInk);
const Vec4 kCaption = rgba(0x2b2118a0);
const Vec4 kWhite{1.f};

struct Readout {
    const char* caption;
    const char* sprite;
    bool onDisc; // a white icon on the chapter's colour; the coin and star carry their own gold
};

// One card: the icon at the left, a small caption over a large bold value.
Text* readoutCard(Entity* parent, const char* name, Vec2 pos, float width, const Readout& r, Vec4 accent) {
    Entity* c =
        HudKit::card(std::string(name) + "Card", parent, Align::TopLeft, pos, {width, 84}, rgba(0xfff8ecf2));
    if (r.onDisc) {
        Entity* disc = HudKit::node("Disc", c, Align::Left, {14, 0}, {56, 56});
        HudKit::picture(disc, "circle", accent)->raycastTarget = false;
        HudKit::icon("Icon", disc, r.sprite, Align::Center, {0, 0}, 34, kWhite);
    } else {
        HudKit::icon("Icon", c, r.sprite, Align::Left, {12, 0}, 60,
                     std::string(r.sprite) == "coin" ? kWhite : rgb(HudKit::kGold));
    }
    HudKit::label("Caption", c, r.caption, 15, true, Align::TopLeft, kCaption)->rect().stretch(82, 10, 8, 0);
    Text* value = HudKit::label(name, c, "0", 38, true, Align::BottomLeft, kInk);
    value->rect().stretch(80, 0, 8, 8);
    return value;
}

// The pictures beside each kind of readout; the captions are the chapter's.
struct ReadoutLook {
    const char* sprite;
    bool onDisc;
};

const ReadoutLook* looksOf(game::Readouts kind) {
    static const ReadoutLook course[3] = {{"coin", false}, {"cross", true}, {"check", true}};
    static const ReadoutLook race[3] = {{"horse", true}, {"horse", true}, {"horse", true}};
    static const ReadoutLook scores[3] = {{"star", false}, {"horse", true}, {"horse", true}};
    switch (kind) {
    case game::Readouts::Race:
        return race;
    case game::Readouts::Scores:
        return scores;
    case game::Readouts::Course:
        break;
    }
    return course;
}

// The readouts' row; returns where its last shown card ends, from the left edge.
float readouts(Entity* hud, game::GameUI& ui, const game::ChapterRecord& chapter) {
    const ReadoutLook* look = looksOf(chapter.readouts);
    Readout r[3];
    for (int i = 0; i < 3; ++i) r[i] = {chapter.captions[i], look[i].sprite, look[i].onDisc};
    Vec4 accent = HudKit::accent(chapter.number);
    Entity* row = HudKit::node(names::readouts, hud, Align::TopLeft, {0, 0}, {700, 130});
    ui.cashLabel = readoutCard(row, names::cashLabel, {24, 20}, 210, r[0], accent);
    float end = 24 + 210;
    // In a chapter with opponents the second and third readouts are theirs. An opponent the
    // player's progress has not brought in yet does not ride, and a card of theirs would read as
    // a rival stuck at 0: it is not shown, and the cards after it close up.
    const bool rivals = chapter.opponents.key != nullptr;
    const char* valueNames[2] = {names::penaltiesLabel, names::hurdlesLabel};
    Ref<Text>* labels[2] = {&ui.penaltiesLabel, &ui.hurdlesLabel};
    for (int i = 0; i < 2; ++i) {
        Text* value = readoutCard(row, valueNames[i], {end + 16, 20}, 190, r[i + 1], accent);
        *labels[i] = value;
        if (rivals && !game::Chapters::opponentRides(chapter, i)) {
            for (const char* part : {"Card", "CardShadow"})
                if (Entity* e = row->find(std::string(valueNames[i]) + part)) e->setActive(false);
            continue;
        }
        end += 16 + 190;
    }
    return end;
}

// A narrow card with no icon: the caption over the value, both centred.
Text* smallCard(Entity* parent, const char* name, Vec2 pos, float width, const char* caption) {
    Entity* c =
        HudKit::card(std::string(name) + "Card", parent, Align::TopLeft, pos, {width, 84}, rgba(0xfff8ecf2));
    HudKit::label("Caption", c, caption, 15, true, Align::Top, kCaption)->rect().stretch(0, 10, 0, 0);
    Text* value = HudKit::label(name, c, "", 38, true, Align::Bottom, kInk);
    value->wrap = false;
    value->rect().stretch(0, 0, 0, 8);
    return value;
}

// Between the race's readouts (ending at READOUTSEND) and the clock: the lap and the player's place.
void standing(Entity* hud, float readoutsEnd) {
    Entity* row = HudKit::node(names::standing, hud, Align::TopLeft, {readoutsEnd + 16, 20}, {262, 84});
    auto* s = row->addComponent<game::RaceStanding>();
    s->lapLabel = smallCard(row, names::lapLabel, {0, 0}, 124, "LAP");
    s->placeLabel = smallCard(row, names::placeLabel, {138, 0}, 124, "PLACE");
    s->onUpdate();
}

void clockAndPause(Entity* hud, game::GameUI& ui, int chapter) {
    Entity* c = HudKit::card("ClockCard", hud, Align::TopRight, {-130, 20}, {210, 84}, rgba(0xfff8ecf2));
    HudKit::clockIcon(c, Align::Left, {14, 0}, 56, HudKit::accent(chapter));
    HudKit::label("Caption", c, "TIME", 15, true, Align::TopLeft, kCaption)->rect().stretch(82, 10, 8, 0);
    ui.timeLabel = HudKit::label(names::timeLabel, c, "00:00", 38, true, Align::BottomLeft, kInk);
    ui.timeLabel->rect().stretch(80, 0, 8, 8);

    Button* pause = HudKit::button(names::pauseButton, hud, Align::TopRight, {-22, 17}, {92, 92},
                                   rgb(HudKit::kWood), "pause");
    pause->onClick.bind(&ui, "PauseGame");
    pause->navigable = false;
    // Esc and the pad's B pause through the canvas's back handler as well.
    game::ShortcutKeys::on(pause->entity(), {Key::P}, {GamepadButton::Start});
}

Entity* hidden(Entity* e) {
    e->setActive(false);
    return e;
}

// A round button with a caption under its icon.
Button* captioned(const char* name, Entity* parent, Vec2 pos, float size, Vec4 colour, const char* sprite,
                  const char* caption) {
    Button* b = HudKit::roundButton(name, parent, Align::BottomRight, pos, size, colour, sprite);
    HudKit::label("Caption", &b->entity(), caption, size * 0.12f, true, Align::Bottom, kWhite)
        ->rect()
        .stretch(0, 0, 0, size * 0.12f);
    b->entity().find("Icon")->getComponent<Rect>()->anchoredPosition = {0, -size * 0.07f};
    // The riding buttons answer the finger; keys and the pad have their own bindings.
    b->navigable = false;
    return b;
}

// Bottom right, where the right thumb rests: jump in the corner, the pace steps above it.
void paceControls(Entity* riding, RideHud& out, Vec4 accent) {
    out.jumpButton = &captioned(names::jumpButton, riding, {-36, -36}, 170, accent, "jump", "JUMP")->entity();

    Entity* pace =
        HudKit::card(names::pace, riding, Align::BottomRight, {-58, -232}, {128, 262}, rgba(0x1a120ca0), 4);
    auto arrow = [&](const char* name, Align a, float y, const char* sprite) {
        Button* b = HudKit::button(name, pace, a, {0, y}, {108, 92}, rgb(HudKit::kWood), sprite);
        b->navigable = false;
        return &b->entity();
    };
    out.paceUp = arrow(names::paceUp, Align::Top, 10, "arrow_up");
    out.paceDown = arrow(names::paceDown, Align::Bottom, -10, "arrow_down");
    Text* gait = HudKit::label(names::gaitLabel, pace, "WALK", 19, true, Align::Center, kWhite);
    gait->wrap = false;
    gait->rect().stretch(0, 104, 0, 104);
    out.gaitLabel = gait;
}

// Left of jump: sprint, its stamina bar above it and the gold halo that points it out.
void sprintControls(Entity* riding, game::GameUI& ui, RideHud& out, Vec4 accent) {
    // The halo sits behind the button, so it comes first.
    Entity* focus = HudKit::node(names::sprintFocus, riding, Align::BottomRight, {-228, -26}, {162, 162});
    HudKit::picture(focus, "circle", rgba(0xf2b320e0))->raycastTarget = false;
    focus->addComponent<game::Pulse>();
    hidden(focus);
    Button* sprint = captioned(names::sprintButton, riding, {-244, -42}, 130, accent, "bolt", "SPRINT");
    ui.sprintBTN = &sprint->entity();
    ui.SprintFocus = focus;
    out.sprintButton = &sprint->entity();
    out.sprintFocus = focus;

    Entity* bar = HudKit::node(names::sprintBar, riding, Align::BottomRight, {-236, -196}, {146, 34});
    HudKit::picture(bar, "panel", rgba(0x1a120c90), true);
    HudKit::icon("Icon", bar, "bolt", Align::Left, {6, 0}, 24, kWhite);
    Entity* track = HudKit::node("Track", bar, Align::TopLeft, {0, 0}, {0, 0});
    track->getComponent<Rect>()->stretch(34, 8, 8, 8);
    Entity* fill = HudKit::node("Fill", track, Align::TopLeft, {0, 0}, {0, 0});
    fill->getComponent<Rect>()->stretch(); // the slider moves its right edge with the value
    HudKit::picture(fill, "panel", rgb(HudKit::kGold), true)->sliceScale = 0.18f;
    auto* slider = bar->addComponent<Slider>();
    slider->fillRect = fill->getComponent<Rect>();
    slider->interactable = false;
    slider->navigable = false;
    slider->maxValue = 3.f;
    slider->value = 3.f;
    ui.SprintBar = bar;
    out.staminaBar = slider;
}

void ridingControls(Entity* hud, game::GameUI& ui, RideHud& out, int chapter) {
    Entity* riding = HudKit::node(names::ridingButtons, hud, Align::TopLeft, {0, 0}, {0, 0});
    riding->getComponent<Rect>()->stretch();
    ui.RindingBTNs = riding;
    out.ridingButtons = riding;
    const Vec4 accent = HudKit::accent(chapter);

    // The wheel: a dark track the knob slides along; the steering reads the track's width.
    Entity* wheel = HudKit::node(names::wheel, riding, Align::BottomLeft, {40, -44}, {330, 130});
    HudKit::picture(wheel, "panel", rgba(0x1a120c80), true);
    Entity* knob = HudKit::node(names::knob, wheel, Align::Center, {0, 0}, {118, 118});
    HudKit::picture(knob, "circle", kWhite);
    HudKit::icon("Icon", knob, "wheel", Align::Center, {0, 0}, 84, accent);
    out.wheel = wheel;
    out.knob = knob;

    // Tilt steering: a spirit level where the wheel would be; its bead follows the lean.
    Entity* gauge = HudKit::node(names::tiltGauge, riding, Align::BottomLeft, {40, -70}, {330, 78});
    Entity* level = HudKit::node(names::tiltLevel, gauge, Align::TopLeft, {0, 0}, {0, 0});
    level->getComponent<Rect>()->stretch();
    HudKit::picture(level, "panel", rgba(0x1a120c80), true)->raycastTarget = false;
    HudKit::icon("Left", level, "arrow_left", Align::Left, {12, 0}, 36, rgba(0xffffffb0));
    HudKit::icon("Right", level, "arrow_right", Align::Right, {-12, 0}, 36, rgba(0xffffffb0));
    HudKit::picture(HudKit::node("Centre", level, Align::Center, {0, 0}, {4, 52}), "white", rgba(0xffffff90))
        ->raycastTarget = false;
    Entity* bead = HudKit::node(names::tiltBead, level, Align::Center, {0, 0}, {66, 66});
    HudKit::picture(bead, "circle", kWhite)->raycastTarget = false;
    HudKit::picture(HudKit::node("Dot", bead, Align::Center, {0, 0}, {40, 40}), "circle", accent)
        ->raycastTarget = false;
    hidden(level);

    // Button steering: shown instead of the wheel when chosen in the settings.
    Button* left = HudKit::button(names::leftButton, riding, Align::BottomLeft, {36, -40}, {140, 140},
                                  rgba(0x1a120c90), "arrow_left");
    Button* right = HudKit::button(names::rightButton, riding, Align::BottomLeft, {196, -40}, {140, 140},
                                   rgba(0x1a120c90), "arrow_right");
    out.leftButton = hidden(&left->entity());
    out.rightButton = hidden(&right->entity());

    paceControls(riding, out, accent);
    sprintControls(riding, ui, out, accent);
    hidden(riding); // the rider mounts first
}

void mount(Entity* hud, RideHud& out) {
    Button* b = HudKit::button(names::mountButton, hud, Align::Bottom, {0, -56}, {340, 112},
                               rgb(HudKit::kGreen), "horse", "MOUNT");
    game::ShortcutKeys::on(b->entity(), {Key::Enter, Key::Space, Key::M}, {GamepadButton::A});
    out.mountButton = &b->entity();
}

Entity* banner(Entity* hud, const char* name, const std::string& title, const char* sprite, Vec4 colour,
               Vec4 iconColour) {
    // Right of the horse the camera circles, and narrower than the result panels, which stand at
    // the right too: the panel that follows covers it whole.
    Entity* root = hidden(HudKit::node(name, hud, Align::Top, {300, 150}, {560, 150}));
    Entity* c = HudKit::card("Ribbon", root, Align::Center, {0, 0}, {520, 120}, colour, 10);
    HudKit::label("Title", c, title, 50, true, Align::Center, kWhite);
    HudKit::icon("Left", c, sprite, Align::Left, {-34, 0}, 84, iconColour);
    HudKit::icon("Right", c, sprite, Align::Right, {34, 0}, 84, iconColour);
    return root;
}

void banners(Entity* hud, game::GameUI& ui, const game::ChapterRecord& chapter) {
    ui.WinImage = banner(hud, names::winImage, chapter.winBanner, "star", HudKit::accent(chapter.number),
                         rgb(HudKit::kGold));
    ui.FailImage = banner(hud, names::failImage, chapter.failBanner, "cross", rgb(0x5a4030), rgb(0xf26b50));
}

void tutorialCard(Entity* hud, RideHud& out, int chapter) {
    Entity* root = hidden(HudKit::node(names::cpTutorial, hud, Align::TopLeft, {0, 0}, {0, 0}));
    root->getComponent<Rect>()->stretch();
    HudKit::backdrop(root, 0.35f);
    Entity* c = HudKit::card("Card", root, Align::Top, {0, 150}, {760, 230}, rgb(HudKit::kCard));
    Entity* disc = HudKit::node("Disc", c, Align::Left, {30, 0}, {120, 120});
    HudKit::picture(disc, "circle", HudKit::accent(chapter))->raycastTarget = false;
    HudKit::icon("Icon", disc, "horse", Align::Center, {0, 0}, 76, kWhite);
    HudKit::label("Title", c, "NICE JUMP!", 40, true, Align::TopLeft, kInk)->rect().stretch(176, 24, 24, 0);
    Text* body = HudKit::label("Body", c,
                               "Follow the arrow to the next fence and jump them all in order before the "
                               "clock runs out.",
                               24, false, Align::TopLeft, kInk);
    body->wrap = true;
    body->rect().stretch(176, 80, 30, 50);
    Text* tap = HudKit::label("Tap", c, "TAP TO CONTINUE", 20, true, Align::BottomRight, rgb(0xb07a10));
    tap->rect().stretch(0, 0, 30, 20);
    tap->entity().addComponent<game::Pulse>()->grow = 0.f; // it spans the card: only its ink breathes
    out.cpTutorial = root;
}

// A panel: the dimmer, the card (AT from the middle), a header in the chapter's colour with its title.
Entity* panelCard(Entity* root, Vec2 size, const std::string& title, Vec4 headerColour, Vec2 at = {0, 0},
                  float dim = 0.6f) {
    HudKit::backdrop(root, dim);
    Entity* c = HudKit::card("Card", root, Align::Center, at, size, rgb(HudKit::kCard), 10);
    Entity* header = HudKit::node("Header", c, Align::Top, {0, 0}, {size.x, 116});
    HudKit::picture(header, "panel", headerColour, true);
    HudKit::label("Title", header, title, 44, true, Align::Center, kWhite)->rect().stretch(0, 40, 0, 6);
    return c;
}

// A result panel: at the right over a lighter dimmer, so that the horse the camera circles once the
// ride is over stays in sight at the left (the camera's framing moves it there).
Entity* resultCard(Entity* root, Vec2 size, const std::string& title, Vec4 headerColour) {
    return panelCard(root, size, title, headerColour, {1280.f * 0.5f - size.x * 0.5f - 20.f, 0.f}, 0.3f);
}

Entity* panelRoot(Entity* panels, const char* name) {
    Entity* root = hidden(HudKit::node(name, panels, Align::TopLeft, {0, 0}, {0, 0}));
    root->getComponent<Rect>()->stretch();
    return root;
}

void pausePanel(Entity* panels, game::GameUI& ui, int chapter) {
    Entity* root = panelRoot(panels, names::pausePanel);
    Entity* c = panelCard(root, {560, 470}, "PAUSED", HudKit::accent(chapter));
    Button* resume =
        HudKit::button("Resume", c, Align::Top, {0, 146}, {440, 110}, rgb(HudKit::kGreen), "play", "RESUME");
    Button* restart = HudKit::button("Restart", c, Align::TopLeft, {60, 290}, {210, 120}, rgb(HudKit::kWood),
                                     "restart", "RESTART");
    Button* home = HudKit::button("Home", c, Align::TopRight, {-60, 290}, {210, 120}, rgb(HudKit::kWood),
                                  "home", "HOME");
    resume->onClick.bind(&ui, "ResumeGame");
    restart->onClick.bind(&ui, "Restart");
    home->onClick.bind(&ui, "Home");
    root->addComponent<BackHandler>()->onBack.bind(&ui, "ResumeGame");
    root->addComponent<game::FocusOnShow>()->first = resume;
    ui.pauseUI = root;
}

// A row of the breakdown: icon, caption, and the value at the right.
Text* breakdownRow(Entity* well, const char* name, float y, const char* caption, const char* sprite,
                   int chapter) {
    // Full width of the well, 52 high, `y` down from its top.
    Entity* row = HudKit::node(name, well, Align::TopLeft, {0, 0}, {0, 0});
    Rect& r = *row->getComponent<Rect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0.f};
    r.anchoredPosition = {0, y};
    r.sizeDelta = {0, 52};
    if (std::string(sprite) == "clock")
        HudKit::clockIcon(row, Align::Left, {18, 0}, 38, HudKit::accent(chapter));
    else
        HudKit::icon("Icon", row, sprite, Align::Left, {16, 0}, 42,
                     std::string(sprite) == "coin"   ? kWhite
                     : std::string(sprite) == "star" ? rgb(HudKit::kGold)
                                                     : HudKit::accent(chapter));
    HudKit::label("Caption", row, caption, 26, true, Align::Left, kCaption)->rect().stretch(72, 0, 0, 0);
    Text* v = HudKit::label(name, row, "0", 34, true, Align::Right, kInk);
    v->rect().stretch(0, 0, 22, 0);
    return v;
}

Entity* well(Entity* card, Vec2 pos, Vec2 size) {
    Entity* w = HudKit::node("Breakdown", card, Align::Top, pos, size);
    HudKit::picture(w, "panel", rgb(HudKit::kSand), true);
    return w;
}

void completePanel(Entity* panels, game::GameUI& ui, int chapter) {
    Entity* root = panelRoot(panels, names::levelComplete);
    Entity* c = resultCard(root, {700, 640}, "LEVEL COMPLETE!", HudKit::accent(chapter));
    for (int i = 0; i < 3; ++i)
        HudKit::icon("Star" + std::to_string(i), c, "star", Align::Top,
                     {float(i - 1) * 88.f, i == 1 ? -56.f : -38.f}, i == 1 ? 96.f : 76.f, rgb(HudKit::kGold));
    auto* panel = root->addComponent<game::LevelCompleteUI>();
    Entity* w = well(c, {0, 134}, {600, 222});
    panel->timeLabel = breakdownRow(w, "TimeLabel", 6, "TIME", "clock", chapter);
    panel->penaltiesLabel = breakdownRow(w, "PenaltiesLabel", 60, "FAULTS", "cross", chapter);
    panel->cashLabel = breakdownRow(w, "CashLabel", 114, "CASH", "coin", chapter);
    panel->bonus = breakdownRow(w, "Bonus", 168, "BONUS", "star", chapter);

    Entity* total = HudKit::node("Total", c, Align::TopLeft, {50, 372}, {320, 90});
    HudKit::icon("Coin", total, "coin", Align::Left, {0, 0}, 76, kWhite);
    HudKit::label("Caption", total, "REWARD", 18, true, Align::TopLeft, kCaption)
        ->rect()
        .stretch(90, 8, 0, 0);
    panel->totalreward = HudKit::label("TotalReward", total, "0", 54, true, Align::BottomLeft, rgb(0x9a6a08));
    panel->totalreward->rect().stretch(88, 0, 0, 0);

    // As tall as the buttons under it, so that it is still a thumb's size on the card shrunk under
    // a banner ad.
    Button* twice = HudKit::button(names::rewardedButton, c, Align::TopRight, {-50, 368}, {300, 108},
                                   rgb(HudKit::kGold), "play", "x2 REWARD");
    twice->onClick.bind(&ui, "RewardedAdshow");
    panel->rewardedbutton = &twice->entity();

    Button* home = HudKit::button("Home", c, Align::BottomLeft, {50, -40}, {130, 110}, rgb(HudKit::kWood),
                                  "home", "HOME");
    Button* restart = HudKit::button("Restart", c, Align::BottomLeft, {200, -40}, {130, 110},
                                     rgb(HudKit::kWood), "restart", "AGAIN");
    Button* next = HudKit::button("Next", c, Align::BottomRight, {-50, -40}, {300, 110}, rgb(HudKit::kGreen),
                                  "arrow_right", "NEXT");
    home->onClick.bind(&ui, "Home");
    restart->onClick.bind(&ui, "Restart");
    next->onClick.bind(&ui, "Next");
    root->addComponent<BackHandler>()->onBack.bind(&ui, "Home");
    root->addComponent<game::FocusOnShow>()->first = next;
    ui.levelCompleteUI = panel;
}

void failPanel(Entity* panels, game::GameUI& ui, const game::ChapterRecord& rules) {
    const int chapter = rules.number;
    const bool scores = rules.readouts == game::Readouts::Scores;
    Entity* root = panelRoot(panels, names::levelFail);
    Entity* c = resultCard(root, {640, 560}, "LEVEL FAILED", rgb(0x5a4030));
    Entity* badge = HudKit::node("Badge", c, Align::Top, {0, -44}, {88, 88});
    HudKit::picture(badge, "circle", rgb(HudKit::kRed))->raycastTarget = false;
    HudKit::icon("Icon", badge, "cross", Align::Center, {0, 0}, 50, kWhite);
    auto* panel = root->addComponent<game::LevelFailUI>();
    Entity* w = well(c, {0, 136}, {540, scores ? 170.f : 116.f});
    if (scores) {
        // Stefen's score is the second readout, Jason's the third.
        panel->myscore = breakdownRow(w, "MyScore", 6, rules.captions[0], "star", chapter);
        panel->allowedPenaltiesLabel =
            breakdownRow(w, "StefenScore", 60, rules.captions[1], "horse", chapter);
        panel->yourPenaltiesLabel = breakdownRow(w, "JasonScore", 114, rules.captions[2], "horse", chapter);
    } else {
        panel->yourPenaltiesLabel = breakdownRow(w, "YourPenalties", 6, "YOUR FAULTS", "cross", chapter);
        panel->allowedPenaltiesLabel = breakdownRow(w, "AllowedPenalties", 60, "ALLOWED", "check", chapter);
        // Unused outside free roam, but the panel expects one.
        panel->myscore = breakdownRow(w, "MyScore", 114, "YOU", "star", chapter);
        hidden(panel->myscore->entity().parent());
        if (rules.readouts == game::Readouts::Race) {
            w->setActive(false);
            HudKit::label("Beaten", c, "Beaten to the finish. Ride again!", 30, true, Align::Center, kInk)
                ->rect()
                .place(Align::Top, {0, 150}, {540, 60});
            HudKit::icon("Trophy", c, "trophy", Align::Top, {0, 236}, 130, rgb(0xd9c9a8));
        }
    }
    // The reason's own object is what the panel shows, so the clock beside it is its child.
    Entity* reason = HudKit::node("ReasonTxt", c, Align::Top, {0, scores ? 318.f : 268.f}, {500, 70});
    auto* rt = reason->addComponent<Text>();
    rt->text = "Time's up! Beat the clock.";
    rt->fontSize = 28;
    rt->bold = true;
    rt->wrap = false;
    rt->align = Align::Right;
    rt->colour = rgb(HudKit::kRed);
    rt->raycastTarget = false;
    HudKit::clockIcon(reason, Align::Left, {0, 0}, 52, rgb(HudKit::kRed));
    hidden(reason);
    panel->ReasonTxt = rt;

    Button* home = HudKit::button("Home", c, Align::BottomLeft, {50, -40}, {200, 110}, rgb(HudKit::kWood),
                                  "home", "HOME");
    Button* again = HudKit::button("Restart", c, Align::BottomRight, {-50, -40}, {300, 110},
                                   rgb(HudKit::kGreen), "restart", "TRY AGAIN");
    home->onClick.bind(&ui, "Home");
    again->onClick.bind(&ui, "Restart");
    root->addComponent<BackHandler>()->onBack.bind(&ui, "Home");
    root->addComponent<game::FocusOnShow>()->first = again;
    ui.levelFailUI = panel;
}

} // namespace

RideHud buildRideHud() {
    RideHud out;
    const game::ChapterRecord& rules = game::GameManager::rules();
    const int chapter = rules.number;
    Entity* hud = Entity::create(names::canvas);
    auto* canvas = hud->addComponent<Canvas>();
    canvas->keyNavigation = false; // arrows steer the horse here
    auto* ui = hud->addComponent<game::GameUI>();
    out.gameUI = ui;
    out.canvas = hud;
    const float readoutsEnd = readouts(hud, *ui, rules);
    if (rules.readouts == game::Readouts::Race) standing(hud, readoutsEnd);
    clockAndPause(hud, *ui, chapter);
    ridingControls(hud, *ui, out, chapter);
    mount(hud, out);
    banners(hud, *ui, rules);
    tutorialCard(hud, out, chapter);
    hud->addComponent<BackHandler>()->onBack.bind(ui, "PauseGame");
    // A banner ad along the top pushes the readouts, the race's standing and the clock (with its
    // shadow) down, and the win and fail ribbons under them with them, or the ribbons would come
    // up over the clock.
    auto* gap = hud->addComponent<BannerGap>();
    for (const char* part : {names::readouts, names::standing, "ClockCard", "ClockCardShadow",
                             names::pauseButton, names::winImage, names::failImage})
        if (Entity* e = hud->find(part)) gap->moved.emplace_back(e);

    Entity* panels = Entity::create("RidePanels");
    panels->addComponent<Canvas>()->sortOrder = 10;
    out.panels = panels;
    pausePanel(panels, *ui, chapter);
    completePanel(panels, *ui, chapter);
    failPanel(panels, *ui, rules);
    // The result cards reach up over the readouts' row and the clock: those go while one is up.
    // The banner ad stays up over the ride's end, so a card it would stand over (the stars and
    // the badge reach the top edge) shrinks into the room below it.
    for (const char* name : {names::levelComplete, names::levelFail}) {
        Entity* panel = panels->find(name);
        if (!panel) continue;
        auto* covers = panel->addComponent<game::CoversWhileShown>();
        for (const char* part : {names::readouts, names::standing, "ClockCard", "ClockCardShadow",
                                 names::pauseButton, names::winImage, names::failImage})
            if (Entity* e = hud->find(part)) covers->covered.emplace_back(e);
        auto* fit = panel->addComponent<ClearOfBanner>();
        fit->card = panel->find("Card");
        fit->along.emplace_back(panel->find("CardShadow"));
    }
    // The pause and result panels click; the riding controls stay quiet under the hooves.
    addClickSounds(panels);
    if (Entity* pause = hud->find(names::pauseButton)) addClickSounds(pause);
    return out;
}

} // namespace gallop::content

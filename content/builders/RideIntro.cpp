#include "content/builders/RideIntro.h"

// Sections: pieces; the tutorial's screens; the intro banner; the builder.

#include <memory>
#include <string>

#include "content/builders/ClickSounds.h"
#include "content/builders/RideHudNames.h"
#include "content/prefabs/BannerGap.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "game/progress/SteeringChoice.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideChoice.h"
#include "game/riding/InstructionAnimScript.h"
#include "game/riding/Tutorial.h"
#include "game/ui/FocusOnShow.h"
#include "game/ui/HudKit.h"
#include "game/ui/Pulse.h"
#include "game/ui/StaysBelow.h"

namespace gallop::content {

namespace {

using game::HudKit;
using game::SteeringScheme;
using namespace ui;
namespace names = hudnames;

const Vec4 kInk = rgb(HudKit::kInk);
const Vec4 kMuted = rgba(0x2b2118a8);
const Vec4 kWhite{1.f};

// ---- pieces ----

Entity* findAny(const char* name) {
    for (Entity* e : allEntities(true))
        if (e->name() == name) return e;
    return nullptr;
}

Entity* screen(Entity* root, const char* name, bool shown) {
    Entity* e = HudKit::node(name, root, Align::TopLeft, {0, 0}, {0, 0});
    e->getComponent<Rect>()->stretch();
    e->setActive(shown);
    return e;
}

Text* wrapped(const std::string& name, Entity* parent, const std::string& s, float size, bool bold,
              Vec4 colour, Align a) {
    Text* t = HudKit::label(name, parent, s, size, bold, a, colour);
    t->wrap = true;
    return t;
}

// ---- the tutorial's screens ----

struct Choice {
    const char* name;
    const char* sprite;
    const char* caption;
    const char* hint;
    const char* action; // the Tutorial's method the tile calls
    const char* confirmation;
    SteeringScheme scheme;
};

// In the settings panel's order, so the two read alike.
const Choice kChoices[] = {
    {names::chooseWheel, "wheel", "WHEEL", "Drag the wheel left or right", "SliderFunc",
     "You steer with the wheel at the bottom left.", SteeringScheme::Wheel},
    {names::chooseTilt, "phone", "TILT", "Lean your phone to turn", "AccelometerFunc",
     "You steer by leaning your phone left and right.", SteeringScheme::Tilt},
    {names::chooseButtons, "arrows", "BUTTONS", "Hold the left or right arrow", "ButtonFunc",
     "You steer with the two arrow buttons.", SteeringScheme::Buttons},
};

// Child 0: the last screen's card, just above the mount button.
void readyCard(Entity* root, int chapter) {
    Entity* s = screen(root, names::tutorialReady, false);
    Entity* c = HudKit::card("Card", s, Align::Bottom, {0, -262}, {720, 140}, rgb(HudKit::kCard));
    Entity* disc = HudKit::node("Disc", c, Align::Left, {24, 0}, {96, 96});
    HudKit::picture(disc, "circle", HudKit::accent(chapter))->raycastTarget = false;
    HudKit::icon("Icon", disc, "horse", Align::Center, {0, 0}, 62, kWhite);
    HudKit::label("Title", c, "YOU'RE READY!", 36, true, Align::TopLeft, kInk)
        ->rect()
        .stretch(144, 20, 24, 0);
    wrapped("Body", c, "Tap MOUNT to climb on and start the ride.", 25, false, kInk, Align::TopLeft)
        ->rect()
        .stretch(144, 72, 24, 12);
    // The card never takes a touch meant for the ride behind it.
    for (Image* i : s->getComponentsInChildren<Image>(true)) i->raycastTarget = false;
}

// Child 1: the confirmation, over the whole scene; returns the line that names the choice.
Text* confirmCard(Entity* root) {
    Entity* s = screen(root, names::tutorialConfirm, false);
    HudKit::backdrop(s, 0.55f);
    Entity* c = HudKit::card("Card", s, Align::Center, {0, 0}, {700, 290}, rgb(HudKit::kCard), 10);
    Entity* badge = HudKit::node("Badge", c, Align::Left, {36, 0}, {140, 140});
    HudKit::picture(badge, "circle", rgb(HudKit::kGold))->raycastTarget = false;
    HudKit::icon("Icon", badge, "check", Align::Center, {0, 0}, 84, kInk);
    HudKit::label("Title", c, "GREAT CHOICE!", 44, true, Align::TopLeft, kInk)
        ->rect()
        .stretch(206, 44, 30, 0);
    Text* body = wrapped("Body", c, "", 27, false, kInk, Align::TopLeft);
    body->rect().stretch(206, 112, 34, 70);
    HudKit::label("Later", c, "Change it any time in Settings.", 21, true, Align::BottomLeft, kMuted)
        ->rect()
        .stretch(206, 0, 30, 34);
    return body;
}

// Child 2: a gold arrow over the mount button that breathes, so the eye finds it.
void mountPointer(Entity* root) {
    Entity* s = screen(root, names::tutorialPointer, false);
    Image* arrow = HudKit::icon("Arrow", s, "arrow_down", Align::Bottom, {0, -170}, 84, rgb(HudKit::kGold));
    arrow->entity().addComponent<game::Pulse>()->grow = 0.18f;
    // It overlaps the button's top edge: a tap there is the button's.
    arrow->raycastTarget = false;
}

Button* choiceTile(Entity* card, const Choice& c, Vec2 at, Vec4 accent) {
    Entity* e = HudKit::node(c.name, card, Align::TopLeft, at, {290, 290});
    HudKit::picture(e, "button", rgb(HudKit::kSand), true);
    auto* b = e->addComponent<Button>();
    HudKit::icon("Icon", e, c.sprite, Align::Top, {0, 26}, 120, accent);
    HudKit::label("Caption", e, c.caption, 36, true, Align::Top, kInk)
        ->rect()
        .place(Align::Top, {0, 160}, {270, 46});
    wrapped("Hint", e, c.hint, 21, false, kMuted, Align::Top)->rect().place(Align::Top, {0, 212}, {250, 60});
    return b;
}

// Child 3: the choosing screen, up from the start.
void chooseScreen(Entity* root, game::Tutorial& tutorial, Text* confirmation, int chapter) {
    Entity* s = screen(root, names::tutorialChoose, true);
    HudKit::backdrop(s, 0.55f);
    const Vec2 size{1000, 520};
    Entity* c = HudKit::card("Card", s, Align::Center, {0, 0}, size, rgb(HudKit::kCard), 10);
    Entity* header = HudKit::node("Header", c, Align::Top, {0, 0}, {size.x, 104});
    HudKit::picture(header, "panel", HudKit::accent(chapter), true)->raycastTarget = false;
    HudKit::label("Title", header, "HOW DO YOU WANT TO STEER?", 42, true, Align::Center, kWhite)
        ->rect()
        .stretch(0, 30, 0, 4);
    HudKit::label("Subtitle", c, "Pick one to start riding. You can change it any time in Settings.", 23,
                  false, Align::Top, kMuted)
        ->rect()
        .place(Align::Top, {0, 118}, {940, 32});

    const SteeringScheme now = game::SteeringChoice::current();
    Button* focus = nullptr;
    Ref<Text> body = confirmation;
    float x = 35.f;
    for (const Choice& choice : kChoices) {
        Button* b = choiceTile(c, choice, {x, 170}, HudKit::accent(chapter));
        const std::string line = choice.confirmation;
        b->onClick.connect([body, line] {
            if (Text* t = body.get()) t->text = line;
        });
        b->onClick.bind(&tutorial, choice.action);
        if (choice.scheme == now) focus = b;
        x += 290.f + 30.f;
    }
    // Keys and the pad start on the scheme already set, so Enter keeps it.
    s->addComponent<game::FocusOnShow>()->first = focus;
}

// ---- the intro banner ----

// The banner drops down from its top edge, holds, and folds back up; while folded its parts are
// off, so nothing of it is drawn or touched.
std::shared_ptr<Clip> bannerClip(const char* name, bool in) {
    auto clip = std::make_shared<Clip>(name, WrapMode::Clamp);
    for (const char* part : {"Panel", "Text"}) {
        if (in) {
            clip->active(part, 0.f, true);
            clip->scale(part, 0.f, {1.f, 0.02f, 1.f});
            clip->scale(part, 0.22f, {1.f, 1.08f, 1.f});
            clip->scale(part, 0.32f, {1.f, 1.f, 1.f});
        } else {
            clip->scale(part, 0.f, {1.f, 1.f, 1.f});
            clip->scale(part, 0.24f, {1.f, 0.02f, 1.f});
            clip->active(part, 0.f, true);
            clip->active(part, 0.24f, false);
        }
    }
    // Long enough to read, then the banner makes way for the ride.
    if (in) clip->event(5.f, "AnimRev");
    return clip;
}

std::shared_ptr<Clip> foldedClip() {
    auto clip = std::make_shared<Clip>("Folded", WrapMode::Clamp);
    for (const char* part : {"Panel", "Text"}) clip->active(part, 0.f, false);
    return clip;
}

game::InstructionAnimScript* introBanner(Entity* hud, const game::ChapterRecord& rules, int level) {
    // Narrow enough to clear the pace column down the right edge when a banner ad pushes it down
    // to the column's height.
    const Vec2 size{900, 96};
    Entity* root = HudKit::node(names::introBanner, hud, Align::Top, {0, 124}, size);
    Entity* panel = HudKit::node("Panel", root, Align::Top, {0, 0}, size);
    Entity* c = HudKit::card("Card", panel, Align::Center, {0, 0}, size, rgb(HudKit::kCard));
    Entity* disc = HudKit::node("Disc", c, Align::Left, {16, 0}, {68, 68});
    HudKit::picture(disc, "circle", HudKit::accent(rules.number));
    HudKit::icon("Icon", disc, "horse", Align::Center, {0, 0}, 46, kWhite);
    if (rules.progressKey)
        HudKit::label("Level", c, "LEVEL " + std::to_string(level), 16, true, Align::TopLeft,
                      HudKit::accent(rules.number))
            ->rect()
            .stretch(102, 8, 20, 70); // no room to grow into the line under it at a larger text size
    for (Image* i : panel->getComponentsInChildren<Image>(true)) i->raycastTarget = false;

    // Pinned to the same top edge as the panel, so the two fold together; right of the disc, under
    // the level's caption when there is one. One line, made smaller to fit rather than broken in
    // two, which would run into the caption.
    const float top = rules.progressKey ? 26.f : 0.f;
    const float bottom = rules.progressKey ? 6.f : 0.f;
    Entity* line = Entity::create("Text", root);
    line->addComponent<Rect>()->place(Align::Top, {41, top}, {size.x - 122, size.y - top - bottom});
    Text* t = line->addComponent<Text>();
    t->wrap = false;
    t->fontSize = 34;
    t->bold = true;
    t->colour = kInk;
    t->align = Align::Left;
    t->bestFit = true;
    t->minSize = 20;
    t->maxSize = 34;
    t->raycastTarget = false;

    auto* anim = root->addComponent<Animator>();
    anim->addState("Folded", foldedClip(), 1.f, false);
    anim->addState(game::InstructionAnimScript::kSlideIn,
                   bannerClip(game::InstructionAnimScript::kSlideIn, true), 1.f, false);
    anim->addState(game::InstructionAnimScript::kSlideOut,
                   bannerClip(game::InstructionAnimScript::kSlideOut, false), 1.f, false);
    anim->defaultState = "Folded";
    // Under the readouts' row wherever it stands: a banner ad along the top pushes the row down,
    // and the intro would otherwise lie over faults, fences and the clock for its five seconds.
    auto* below = root->addComponent<game::StaysBelow>();
    below->gap = 20.f;
    // The cards themselves: their soft shadows reach further down than the eye reads them.
    auto card = [&](Entity* e) {
        const std::string& n = e->name();
        if (n.size() < 6 || n.compare(n.size() - 6, 6, "Shadow") != 0) below->above.emplace_back(e);
    };
    for (const char* row : {names::readouts, names::standing})
        if (Entity* e = hud->find(row))
            for (Transform* c : e->transform().children()) card(&c->entity());
    if (Entity* e = hud->find("ClockCard")) card(e);
    return root->addComponent<game::InstructionAnimScript>();
}

} // namespace

// ---- the builder ----

RideIntro buildRideIntro() {
    RideIntro out;
    const game::ChapterRecord& rules = game::GameManager::rules();
    if (Entity* hud = findAny(names::canvas)) {
        out.banner = introBanner(hud, rules, game::GameManager::LevelNo);
        // It hangs under the readouts: a banner ad along the top that pushes them down pushes it too.
        if (auto* gap = hud->getComponent<BannerGap>()) gap->moved.emplace_back(&out.banner->entity());
    } else
        Log::error("ride intro: the scene has no '", names::canvas, "' for the intro banner");

    Entity* root = Entity::create(names::tutorial);
    // Over the HUD, under the pause and result panels: Esc still pauses, and resuming comes back
    // to the tutorial.
    root->addComponent<Canvas>()->sortOrder = 5;
    auto* tutorial = root->addComponent<game::Tutorial>();
    readyCard(root, rules.number);
    Text* confirmation = confirmCard(root);
    mountPointer(root);
    chooseScreen(root, *tutorial, confirmation, rules.number);
    addClickSounds(root);
    out.tutorial = tutorial;

    Entity* mount = findAny(names::mountButton);
    tutorial->MountButton = mount;
    if (auto* b = mount ? mount->getComponent<Button>() : nullptr) {
        // Mounting closes the tutorial before the ride begins, so the clock starts unfrozen.
        Ref<Entity> self = root;
        b->onClick.connect([self] {
            if (Entity* e = self.get(); e && e->activeSelf()) e->setActive(false);
        });
    } else {
        Log::error("ride intro: no mount button to close the tutorial with");
    }
    return out;
}

} // namespace gallop::content

/*
 * Builds the settings, rating and quit panels. Each starts from the same root, which brings the
 * dark backdrop and the back handler, and then gets a card with its controls. Controls are wired
 * in two directions: their events are bound to methods by name, and pointers to them are stored in
 * the component that runs the panel. That component therefore has to exist before the controls are
 * made.
 */
#include "content/builders/HomeDialogPanels.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Colour.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ToggleGroup.h"
#include "game/menus/Home.h"
#include "game/menus/HomeDialogs.h"
#include "game/menus/InputFieldTrick.h"
#include "game/menus/RateUs.h"
#include "game/menus/Settings.h"
#include "game/ui/FocusOnShow.h"
#include "game/ui/HudControls.h"
#include "game/ui/HudKit.h"

namespace gallop::content {

// Sections: pieces; the settings panel; the rating panel; the quit question.

namespace {

using game::HudControls;
using game::HudKit;
using namespace ui;
namespace names = dialognames;

const Vec4 kInk = rgb(HudKit::kInk);
const Vec4 kMuted = rgba(0x2b2118a0);
const Vec4 kWhite{1.f};

// ---- pieces ----

// A full-screen panel goes darker behind, so the menu under it does not show through its gaps.
Entity* dialogRoot(Entity* canvas, const char* name, game::HomeDialogs& dialogs, float dim = 0.6f) {
    // The size given here is just a start; stretch() on the next line makes the panel follow the
    // canvas instead.
    Entity* panel = HudKit::node(name, canvas, Align::Center, {0, 0}, {1280, 720});
    panel->getComponent<Rect>()->stretch();
    HudKit::backdrop(panel, dim);
    // Back runs the same CloseDialogs as the close and STAY buttons, so there is one way out to
    // maintain.
    panel->addComponent<BackHandler>()->onBack.bind(&dialogs, "CloseDialogs");
    return panel;
}

// The alignment is used twice: for the text inside its box and as the anchor on the parent from
// which `pos` is measured. A caller that wants insets instead calls stretch() on the result
// afterwards.
Text* caption(Entity* parent, const std::string& name, const std::string& s, float size, Align a, Vec4 c,
              Vec2 pos, Vec2 box) {
    Text* t = HudKit::label(name, parent, s, size, true, a, c);
    t->rect().place(a, pos, box);
    return t;
}

// A sunken row of a settings card: an icon, what it is, and room for its control at the right.
Entity* row(Entity* card, const std::string& name, Vec2 at, float width, float height,
            const std::string& sprite, const std::string& text) {
    Entity* well = HudKit::node(name, card, Align::TopLeft, at, {width, height});
    // The well is only a background, so it is kept from catching pointer hits.
    HudKit::picture(well, "panel", rgb(HudKit::kSand), true)->raycastTarget = false;
    // With an icon the text starts at 76: the icon begins at 18, is 44 wide and leaves a gap of
    // 14. Without one it starts at 22.
    float x = 22.f;
    if (!sprite.empty()) {
        HudKit::icon("Icon", well, sprite, Align::Left, {18, 0}, 44, kInk);
        x = 76.f;
    }
    // The right inset of 150 suits a single switch; rows with wider controls find "Label" by name
    // and stretch it again.
    HudKit::label("Label", well, text, 25, true, Align::Left, kInk)->rect().stretch(x, 0, 150, 4);
    return well;
}

void section(Entity* card, const std::string& text, Vec2 at) {
    caption(card, text + "Caption", text, 18, Align::TopLeft, kMuted, at, {400, 30});
}

// ---- the settings panel ----

constexpr float kColumn = 530.f;
// Three tiles and two gaps fill the column exactly: 3 * 166 + 2 * 16 = 530. Change one of these
// and the others must follow.
constexpr Vec2 kTile{166.f, 118.f};
constexpr float kTileGap = 16.f;

// Two rows of 92, stepped by 104, stand at 50 and 154 and end at 246, above the GRAPHICS caption
// at 272.
void soundRows(Entity* card, game::Settings& s) {
    const Vec4 accent = rgb(HudKit::kGreen);
    section(card, "SOUND", {30, 20});
    struct Row {
        const char* name;
        const char* sprite;
        const char* text;
        const char* toggle;
        const char* level;
        const char* toggleAction;
        const char* levelAction;
    };
    const Row rows[] = {
        {"Music", "music", "MUSIC", names::music, names::musicLevel, "ToggleMusic", "MusicLevel"},
        {"Effects", "speaker", "EFFECTS", names::effects, names::effectsLevel, "ToggleSFX", "SFXLevel"},
    };
    float y = 50.f;
    for (const Row& r : rows) {
        Entity* well = row(card, r.name, {30, y}, kColumn, 92, r.sprite, r.text);
        // The label has the room for a larger text size before the switch.
        well->find("Label")->getComponent<Rect>()->stretch(76, 0, 290, 4);
        // The label now ends at 530 - 290 = 240, just before the switch at 244. The slider runs
        // from 370 to 522, which leaves 8 to the row's edge.
        Toggle* t = HudControls::onOffSwitch(r.toggle, well, Align::Left, {244, 0}, accent);
        t->onValueChanged.bindValue(&s, r.toggleAction);
        Slider* level = HudControls::slider(r.level, well, Align::Left, {370, 0}, {152, 88}, accent);
        // Set before the handler is bound, so this starting value cannot reach the settings as if
        // the player had chosen it.
        level->value = 1.f;
        level->onValueChanged.bindValue(&s, r.levelAction);
        // Compared as a string, since comparing the two char pointers would test addresses. Mind
        // the field names: musicSlider and sfxSlider hold the on/off toggles, and the level fields
        // hold the actual sliders.
        if (std::string(r.name) == "Music") {
            s.musicSlider = t;
            s.musicLevelSlider = level;
        } else {
            s.sfxSlider = t;
            s.sfxLevelSlider = level;
        }
        y += 104.f;
    }
}

// The tiles share one toggle group. The order LOW, MEDIUM, HIGH matches the tags "0" to "2", so a
// new tile needs a tag that fits the sequence.
void qualityTiles(Entity* card, game::Settings& s) {
    section(card, "GRAPHICS", {30, 272});
    Entity* holder = HudKit::node("Quality", card, Align::TopLeft, {30, 300}, {kColumn, kTile.y});
    auto* group = holder->addComponent<ToggleGroup>();
    struct Tile {
        const char* name;
        const char* sprite;
        const char* text;
        const char* tag;
    };
    const Tile tiles[] = {{names::low, "bolt", "LOW", "0"},
                          {names::medium, "star_outline", "MEDIUM", "1"},
                          {names::high, "star", "HIGH", "2"}};
    float x = 0.f;
    for (const Tile& t : tiles) {
        Toggle* q = HudControls::choice(t.name, holder, Align::TopLeft, {x, 0}, kTile, HudKit::accent(2),
                                        t.sprite, t.text);
        // Tag and group are in place before the toggle is handed to bindQuality.
        q->entity().setTag(t.tag);
        q->group = group;
        s.bindQuality(*q);
        x += kTile.x + kTileGap;
    }
    // Looked up by the names used in the table above, so each name must stay unique under the
    // holder.
    s.lowToggle = holder->find(names::low)->getComponent<Toggle>();
    s.mediumToggle = holder->find(names::medium)->getComponent<Toggle>();
    s.highToggle = holder->find(names::high)->getComponent<Toggle>();
}

// The two widths and the gap add up to the column: 306 + 16 + 208 = 530.
void pageButtons(Entity* card, game::Home& home) {
    // Shared out by the length of their captions, so both grow to a larger text size alike.
    const float gap = 16.f, moreWidth = 306.f;
    Button* more = HudKit::button(names::moreGames, card, Align::TopLeft, {30, 440}, {moreWidth, 88},
                                  rgb(HudKit::kWood), "cart", "MORE GAMES");
    more->onClick.bind(&home, "MoreGames");
    Button* privacy = HudKit::button(names::privacy, card, Align::TopLeft, {30 + moreWidth + gap, 440},
                                     {kColumn - moreWidth - gap, 88}, rgb(HudKit::kWood), "lock", "PRIVACY");
    privacy->onClick.bind(&home, "PrivacyPolicy");
    // Both captions get the same smaller size and start at 70, clear of the icon. That leaves
    // PRIVACY 208 - 78 = 130 for its text and MORE GAMES 228.
    for (Button* b : {more, privacy}) {
        Entity* c = b->entity().find("Caption");
        c->getComponent<Text>()->fontSize = 21;
        c->getComponent<Rect>()->stretch(70, 0, 8, 8);
    }
}

void steeringTiles(Entity* card, game::Settings& s) {
    // The left column ends at 30 + 530 = 560, so this one starts 60 further on and ends at 1150,
    // which keeps the same margin of 30 inside the 1180 wide body.
    const float x0 = 620.f;
    section(card, "STEERING", {x0, 20});
    Entity* holder = HudKit::node("Steering", card, Align::TopLeft, {x0, 50}, {kColumn, kTile.y});
    auto* group = holder->addComponent<ToggleGroup>();
    struct Tile {
        const char* name;
        const char* sprite;
        const char* text;
    };
    const Tile tiles[] = {{names::wheel, "wheel", "WHEEL"},
                          {names::tilt, "phone", "TILT"},
                          {names::buttons, "arrows", "BUTTONS"}};
    float x = 0.f;
    // Kept in table order, because the three fields below are filled by index; reordering the
    // tiles without changing those lines would swap the steering modes.
    std::vector<Toggle*> made;
    for (const Tile& t : tiles) {
        Toggle* c = HudControls::choice(t.name, holder, Align::TopLeft, {x, 0}, kTile, HudKit::accent(1),
                                        t.sprite, t.text);
        c->group = group;
        s.bindSteering(*c);
        made.push_back(c);
        x += kTile.x + kTileGap;
    }
    s.sliderToggle = made[0];
    s.tiltToggle = made[1];
    s.buttonsToggle = made[2];

    // No sprite is passed, so the row leaves out the icon and its text starts at the left inset.
    Entity* invert = row(card, "Invert", {x0, 184}, kColumn, 84, "", "INVERT STEERING");
    Toggle* t = HudControls::onOffSwitch(names::invert, invert, Align::Right, {-18, 0}, HudKit::accent(1));
    t->onValueChanged.bindValue(&s, "ToggleInvertSteering");
    s.invertToggle = t;
}

void easierToSee(Entity* card, game::Settings& s) {
    const float x0 = 620.f;
    const Vec4 accent = rgb(HudKit::kGold);
    section(card, "EASIER TO SEE", {x0, 286});
    Entity* shapes = row(card, "JumpCue", {x0, 314}, kColumn, 84, "", "JUMP CUE SHAPES");
    Toggle* t = HudControls::onOffSwitch(names::colourSafe, shapes, Align::Right, {-18, 0}, accent);
    t->onValueChanged.bindValue(&s, "ToggleColourSafe");
    s.colourSafeToggle = t;

    Entity* size = row(card, "TextSizeRow", {x0, 412}, kColumn, 116, "", "TEXT SIZE");
    // The three tiles reach 18 + 200 + 92 = 310 in from the right edge, so the label stops at 314.
    size->find("Label")->getComponent<Rect>()->stretch(22, 0, 314, 4);
    auto* group = size->addComponent<ToggleGroup>();
    const float faces[3] = {22.f, 30.f, 38.f};
    for (int i = 0; i < 3; ++i) {
        // Counted back from the right edge: the tiles sit at -218, -118 and -18, and being 92 wide
        // they leave gaps of 8.
        Toggle* c = HudControls::choice(names::textSize + std::to_string(i), size, Align::Right,
                                        {-18.f - float(2 - i) * 100.f, 0}, {92, 84}, accent, "", "Aa",
                                        rgb(HudKit::kCard));
        // Each tile's "Aa" is drawn in its own size, 22, 30 or 38, as a sample of the choice.
        for (Text* face : c->entity().getComponentsInChildren<Text>(true)) face->fontSize = faces[i];
        c->entity().setTag(std::to_string(i));
        c->group = group;
        s.bindTextSize(*c);
        // Appended in step with the tags, so the toggle at index i carries tag i. A second call on
        // the same settings would break that.
        s.textSizeToggles.push_back(c);
    }
}

} // namespace

Entity* settingsPanel(Entity* canvas, game::HomeDialogs& dialogs, game::Home& home) {
    Entity* panel = dialogRoot(canvas, names::settings, dialogs, 0.82f);
    // Made before its controls, so its wake (which closes the panel and shows the stored choices)
    // comes first; the controls are set up as the panel opens.
    auto* s = panel->addComponent<game::Settings>();

    Entity* band = HudKit::card("Header", panel, Align::Top, {0, 22}, {560, 76}, rgb(HudKit::kCard), 4.f);
    HudKit::icon("Gear", band, "gear", Align::Left, {24, 0}, 44, rgb(HudKit::kWood));
    HudKit::label("Title", band, "SETTINGS", 34, true, Align::Center, kInk)->rect().stretch(0, 0, 0, 6);
    Button* back = HudKit::button(names::close, panel, Align::TopLeft, {24, 14}, {92, 92}, rgb(HudKit::kWood),
                                  "arrow_left");
    back->onClick.bind(&dialogs, "CloseDialogs");

    // The card comes up to just under the header and out over the menu's cards and round buttons,
    // whose edges would otherwise show round it; its rows keep a margin from its edges.
    Entity* card = HudKit::card("Card", panel, Align::Center, {0, 48}, {1236, 600}, rgba(0xfff8ecff));
    // Centred in the 1236 by 600 card, with 28 left at each side and 20 above and below. Both
    // columns end at 528, within its height of 560.
    Entity* body = HudKit::node("Body", card, Align::TopLeft, {28, 20}, {1180, 560});
    soundRows(body, *s);
    qualityTiles(body, *s);
    pageButtons(body, home);
    steeringTiles(body, *s);
    easierToSee(body, *s);
    // musicSlider is the music switch that soundRows stored, so this line has to come after it.
    panel->addComponent<game::FocusOnShow>()->first = s->musicSlider.get();
    return panel;
}

// ---- the rating panel ----

Entity* ratePanel(Entity* canvas, game::HomeDialogs& dialogs) {
    Entity* panel = dialogRoot(canvas, names::rate, dialogs);
    // Pinned by its top edge, so room made for the feedback field opens downwards.
    Entity* card = HudKit::card("Card", panel, Align::Top, {0, 150}, {760, 386}, rgb(HudKit::kCard));
    auto* rate = card->addComponent<game::RateUs>();
    rate->rotationSpeed = 1440.f; // a quick flourish that settles, rather than a spin that never stops
    caption(card, "Title", "Enjoying Gallop Trails?", 36, Align::Top, kInk, {0, 26}, {700, 48});
    Text* hint =
        caption(card, "Hint", "Tap a star to rate the game", 22, Align::Top, kMuted, {0, 78}, {700, 38});
    hint->bold = false;

    // Offsets are counted from the middle star: n = 1 gives -232, n = 3 gives 0 and n = 5 gives
    // 232. Each star passes its own n on a click and is stored in that order, so star n is stars[n
    // - 1].
    for (int n = 1; n <= 5; ++n) {
        Entity* e = HudKit::node(names::star + std::to_string(n), card, Align::Top,
                                 {float(n - 3) * 116.f, 124}, {100, 100});
        Image* img = HudKit::picture(e, rate->star, rgb(HudKit::kGold));
        img->preserveAspect = true;
        auto* b = e->addComponent<Button>();
        b->onClick.bind(rate, "OnStarClick", n);
        rate->stars.push_back(img);
    }

    // The field starts at 246 and the RATE button at 250, so they share one strip of the card. The
    // field is therefore hidden at the end of the setup, and InputFieldTrick gets the rects of the
    // card and the button.
    Entity* field = HudKit::node(names::feedback, card, Align::Top, {0, 246}, {620, 84});
    HudKit::picture(field, "panel", rgb(HudKit::kSand), true);
    auto* input = field->addComponent<InputField>();
    input->characterLimit = 200;
    Text* typed = caption(field, "Text", "", 24, Align::Left, kInk, {0, 0}, {580, 74});
    typed->rect().stretch(20, 4, 20, 4);
    typed->bold = false;
    Text* placeholder = caption(field, "Placeholder", "What should we make better?", 24, Align::Left, kMuted,
                                {0, 0}, {580, 74});
    // The same insets as the typed text, so the player's words begin where the placeholder stood.
    placeholder->rect().stretch(20, 4, 20, 4);
    placeholder->bold = false;
    input->textComponent = typed;
    input->placeholder = placeholder;
    rate->inputFeild = input;

    Button* go = HudKit::button(names::rateButton, card, Align::Top, {0, 250}, {320, 96}, rgb(HudKit::kGreen),
                                "star", "RATE");
    go->onClick.bind(rate, "RateThisGame");
    auto* trick = field->addComponent<game::InputFieldTrick>();
    trick->dRectTransform = card->getComponent<Rect>();
    trick->bRectTransform = go->entity().getComponent<Rect>();
    field->setActive(false);

    // The offset points outwards from the corner, right and up, so the button hangs over the
    // card's edge.
    Button* close =
        HudKit::roundButton(names::close, card, Align::TopRight, {30, -30}, 90, rgb(HudKit::kWood), "cross");
    close->onClick.bind(&dialogs, "CloseDialogs");
    // Finds the middle star by the name built in the loop above, so the two must stay alike.
    panel->addComponent<game::FocusOnShow>()->first =
        card->find(names::star + std::string("3"))->getComponent<Button>();
    panel->setActive(false);
    return panel;
}

// ---- the quit question ----

Entity* quitPanel(Entity* canvas, game::HomeDialogs& dialogs, game::Home& home) {
    Entity* panel = dialogRoot(canvas, names::quit, dialogs);
    Entity* card = HudKit::card("Card", panel, Align::Center, {0, 0}, {620, 380}, rgb(HudKit::kCard));
    Entity* disc = HudKit::node("Disc", card, Align::Top, {0, 28}, {96, 96});
    HudKit::picture(disc, "circle", rgb(HudKit::kRed))->raycastTarget = false;
    HudKit::icon("Icon", disc, "exit", Align::Center, {4, 0}, 58, kWhite);
    caption(card, "Title", "Leave Gallop Trails?", 36, Align::Top, kInk, {0, 138}, {560, 48});
    Text* t = caption(card, "Text", "Your progress is saved.", 22, Align::Top, kMuted, {0, 190}, {560, 38});
    t->bold = false;
    // Two buttons of 250 with side margins of 40 leave 620 - 80 - 500 = 40 between them.
    Button* stay = HudKit::button(names::stay, card, Align::BottomLeft, {40, -34}, {250, 96},
                                  rgb(HudKit::kGreen), "arrow_left", "STAY");
    stay->onClick.bind(&dialogs, "CloseDialogs");
    Button* quit = HudKit::button(names::quitButton, card, Align::BottomRight, {-40, -34}, {250, 96},
                                  rgb(HudKit::kRed), "exit", "QUIT");
    quit->onClick.bind(&home, "Quit");
    // STAY comes first rather than QUIT, so leaving takes a deliberate move.
    panel->addComponent<game::FocusOnShow>()->first = stay;
    panel->setActive(false);
    return panel;
}

} // namespace gallop::content

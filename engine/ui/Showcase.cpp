/*
 * Builds a sample panel in code that shows the toolkit's controls together. build makes a canvas,
 * a shadow and a card, then each section function adds its own subtree to the card at a fixed
 * offset from the top-left. The offsets are chosen by hand to follow one another, ending with the
 * list at 394 + 150 = 544 on a card 564 high, so changing one section's height means moving those
 * below it. The values shown are fixed samples; only the controls themselves react.
 */
#include "engine/ui/Showcase.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Colour.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace gallop::ui {
namespace {

// Sections: helpers; the icon grid; readouts; the gait switch; the name field; the level list.

const Vec4 kInk = rgb(0x2b2118);
const Vec4 kCard = rgba(0xfff8ecf0);
const Vec4 kSand = rgb(0xe8dcc8);
const Vec4 kGreen = rgb(0x3f9b4f);
const Vec4 kAccent = rgb(0x3a86c8);

// Anchor and pivot are the same point, so `pos` is the offset of that corner or edge from the
// parent's; with a right-hand alignment a negative x moves inwards.
Entity* node(const char* name, Entity* parent, Align a, Vec2 pos, Vec2 size) {
    Entity* e = Entity::create(name, parent);
    e->addComponent<Rect>()->place(a, pos, size);
    return e;
}

Image* picture(Entity* e, const char* sprite, Vec4 colour, bool sliced = false) {
    auto* img = e->addComponent<Image>();
    img->sprite = sprite;
    img->colour = colour;
    if (sliced) img->type = Image::Type::Sliced;
    return img;
}

Text* words(Entity* parent, const char* name, const std::string& s, float size, bool bold, Align align) {
    return Text::label(name, parent, s, size, bold, align, kInk);
}

void iconGrid(Entity* card) {
    // The 360 width has room for eight cells: 8 * 40 + 7 * 5 = 355.
    Entity* grid = node("Icons", card, Align::TopLeft, {20, 64}, {360, 120});
    auto* g = grid->addComponent<GridLayout>();
    g->cellSize = {40, 40};
    g->cellSpacing = {5, 5};
    g->childAlignment = Align::Center;
    const char* icons[] = {"horse",      "lock",        "star",     "star_outline", "pause",  "play",
                           "arrow_left", "arrow_right", "arrow_up", "arrow_down",   "wheel",  "check",
                           "cross",      "gear",        "home",     "restart",      "cart",   "trophy",
                           "music",      "music_off",   "speaker",  "speaker_off",  "circle", "coin"};
    for (const char* name : icons) {
        Entity* e = Entity::create(name, grid);
        e->addComponent<Rect>();
        bool gold =
            std::string(name) == "coin" || std::string(name) == "star" || std::string(name) == "trophy";
        // The coin gets plain white while the other icons are given a single colour, gold for the
        // star and trophy and ink for the rest.
        picture(e, name,
                std::string(name) == "coin" ? Vec4(1.f)
                : gold                      ? rgb(0xe9a816)
                                            : kInk)
            ->preserveAspect = true;
    }
}

void readouts(Entity* card) {
    Entity* row = node("Readouts", card, Align::TopLeft, {20, 196}, {360, 56});
    picture(node("Coin", row, Align::Left, {0, 0}, {48, 48}), "coin", Vec4(1.f));
    // Starts at 56, leaving a gap of 8 after the 48-wide coin.
    words(node("Cash", row, Align::Left, {56, 0}, {150, 48}), "Value", "12,450", 34, true, Align::Left);

    // A pie timer: a pale disc, the time left as a radial fill from twelve o'clock, the seconds.
    Entity* clock = node("Clock", row, Align::Right, {-84, 0}, {56, 56});
    picture(clock, "circle", kSand);
    // At 48 inside the 56 disc, the green fill leaves a pale rim 4 wide all round.
    auto* left = picture(node("Left", clock, Align::Center, {0, 0}, {48, 48}), "circle", kGreen);
    left->type = Image::Type::Filled;
    left->fillMethod = FillMethod::Radial360;
    left->fillOrigin = FillOrigin::Top;
    // Set by hand, with no link to the seconds text beside it.
    left->fillAmount = 0.7f;
    words(node("Seconds", row, Align::Right, {0, 0}, {76, 48}), "Value", "0:42", 26, true, Align::Right)
        ->wrap = false;
}

void gaitSwitch(Entity* card) {
    Entity* row = node("Gaits", card, Align::TopLeft, {20, 266}, {360, 54});
    auto* layout = row->addComponent<RowLayout>();
    layout->spacing = 8;
    layout->expandChildren = true;
    layout->stretchChildren = true;
    auto* group = row->addComponent<ToggleGroup>();
    const char* gaits[] = {"Walk", "Trot", "Gallop"};
    for (int i = 0; i < 3; ++i) {
        Entity* e = node(gaits[i], row, Align::TopLeft, {0, 0}, {100, 54});
        picture(e, "button", kSand, true);
        auto* t = e->addComponent<Toggle>();
        t->group = group;
        t->isOn = i == 1;
        // Its Rect keeps the default anchors and so covers the whole toggle, laying the accent
        // colour over the sand plate.
        Entity* on = Entity::create("Selected", e);
        on->addComponent<Rect>();
        picture(on, "button", kAccent, true)->raycastTarget = false;
        t->graphic = on;
        // The starting colour is set by hand, since the handler that recolours the label is
        // connected only after isOn has its first value.
        words(e, "Label", gaits[i], 22, true, Align::Center)->colour = i == 1 ? Vec4(1.f) : kInk;
        // Captured as a Ref and not a raw pointer, so the handler can test that the label is still
        // there before touching it.
        Ref<Text> label(e->getComponentInChildren<Text>(true));
        t->onValueChanged.connect([label](bool isOn) {
            if (label) label->colour = isOn ? Vec4(1.f) : kInk;
        });
    }
}

void nameField(Entity* card) {
    Entity* e = node("Name", card, Align::TopLeft, {20, 332}, {360, 50});
    picture(e, "panel", Vec4(1.f), true);
    auto* field = e->addComponent<InputField>();
    field->characterLimit = 16;
    Text* text = words(e, "Text", "", 24, false, Align::Left);
    text->rect().stretch(16, 0, 16, 0);
    text->wrap = false;
    Text* hint = words(e, "Placeholder", "Rider name", 24, false, Align::Left);
    // The same margins as the text above, so the hint stands exactly where the typed name will
    // appear.
    hint->rect().stretch(16, 0, 16, 0);
    // The same digits as kInk with a low alpha added, so the hint looks fainter than typed text.
    hint->colour = rgba(0x2b211870);
    field->textComponent = text;
    field->placeholder = hint;
}

void levelList(Entity* card) {
    Entity* view = node("Levels", card, Align::TopLeft, {20, 394}, {360, 150});
    picture(view, "panel", kSand, true);
    auto* scroll = view->addComponent<ScrollView>();
    Entity* content = Entity::create("Content", view);
    auto* cr = content->addComponent<Rect>();
    // Spans the full width along the view's top edge with zero height; the height is left to the
    // column's fitContent.
    cr->span({0, 0}, {1, 0});
    // With the pivot on the top edge, added height extends downwards and the first row stays put.
    // Setting it after span works because all margins are zero; otherwise span would have computed
    // its offset from the old pivot.
    cr->pivot = {0.5f, 0.f};
    auto* column = content->addComponent<ColumnLayout>();
    column->fitContent = true;
    column->stretchChildren = true;
    column->spacing = 6;
    column->padding = {8, 8, 8, 8};
    scroll->content = cr;
    // Twelve rows of 44 make 528 before gaps, well over the 150 of the view, so there is something
    // to scroll.
    for (int i = 1; i <= 12; ++i) {
        // The zero width is a placeholder: the column's stretchChildren is there to set it.
        Entity* item = node("Level", content, Align::TopLeft, {0, 0}, {0, 44});
        picture(item, "button", i <= 4 ? Vec4(1.f) : rgb(0xcfc4b2), true);
        auto* b = item->addComponent<Button>();
        // The same test on i picks the plate colour, the badge sprite and the badge colour, so all
        // of them must change together if another number of levels is to be open.
        b->interactable = i <= 4;
        words(item, "Label", "Level " + std::to_string(i), 22, true, Align::Left)
            ->rect()
            .stretch(16, 0, 0, 6);
        // The -3 matches the label, whose bottom margin of 6 lifts its centre by 3, so text and
        // badge share one line.
        Entity* badge = node("Badge", item, Align::Right, {-12, -3}, {30, 30});
        picture(badge, i <= 4 ? "star" : "lock", i <= 4 ? rgb(0xe9a816) : kInk)->raycastTarget = false;
    }
}

} // namespace

// Everything hangs below the returned root. Siblings are created in drawing order, and `sortOrder`
// is passed on to the canvas.
Entity* Showcase::build(int sortOrder) {
    Entity* root = Entity::create("Showcase");
    root->addComponent<Canvas>()->sortOrder = sortOrder;
    // The shadow goes first, so the card is drawn over it: the card grown by 20 and dropped by 8.
    Entity* shadow = node("Shadow", root, Align::TopRight, {-24 + 20, 24 - 20 + 8}, {400 + 40, 564 + 40});
    // Kept out of picking because it is larger than the card, and its rim would otherwise take
    // touches that miss the card.
    picture(shadow, "shadow", Vec4(1.f), true)->raycastTarget = false;
    Entity* card = node("Card", root, Align::TopRight, {-24, 24}, {400, 564});
    picture(card, "panel", kCard, true);
    // Replaces the label's own placement with a strip from 14 to 54, clear of the icons at 64.
    words(card, "Title", "Toolkit", 30, true, Align::Left)->rect().place(Align::TopLeft, {20, 14}, {360, 40});
    iconGrid(card);
    readouts(card);
    gaitSwitch(card);
    nameField(card);
    levelList(card);
    return root;
}

} // namespace gallop::ui

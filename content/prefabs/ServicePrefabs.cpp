/*
 * Builds the service screens in code and registers each builder under the name it is asked for by.
 * Each screen is a root with its own canvas, whose sort order decides what covers what, plus a
 * game component that is handed the pieces it will drive, such as a progress bar or a label. The
 * small helpers at the top make those shared pieces, and the ads settings object is the one
 * without a screen.
 */
#include "content/prefabs/ServicePrefabs.h"

#include "content/records/AdsSettingsRecord.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "game/services/AdsManagerSettings.h"
#include "game/services/PlainDialog.h"
#include "game/services/PlainLoading.h"
#include "game/services/SceneLoader.h"
#include "game/services/Splash.h"
#include "game/services/SplashScreen.h"
#include "game/ui/HudKit.h"

namespace gallop::content {

// Sections: plain pieces; the splash; the loading screen; the dialogs; registration.

namespace {

using game::HudKit;
using namespace ui;

const Vec4 kInk = rgb(HudKit::kInk);
const Vec4 kSky = rgb(0x8fc7ea);
const Vec4 kMeadow = rgb(0x6f9e46);

// The loading screens sit over every screen of the game and under the ads that play over them.
constexpr int kSplashOrder = 900;
constexpr int kLoaderOrder = 800;
// Above both the splash and the loader, so a dialog raised during either is still seen.
constexpr int kDialogOrder = 950;

// ---- plain pieces (no sprite but the atlas's white: the splash is drawn before the sprites exist) ----

Image* block(const std::string& name, Entity* parent, Vec2 min, Vec2 max, Vec4 colour) {
    // MIN and MAX are fractions of the parent, with y running down from the top, so a block keeps
    // its share of any screen shape.
    Entity* e = Entity::create(name, parent);
    e->addComponent<Rect>()->span(min, max);
    auto* img = e->addComponent<Image>();
    img->colour = colour;
    img->raycastTarget = false;
    return img;
}

// A well with a gold fill that grows from the left.
Image* bar(Entity* parent, Align a, Vec2 pos, Vec2 size, Vec4 well) {
    // Returns the fill and not the well behind it, because the fill's amount is what a caller
    // moves to show progress. It starts empty, and its inset of 4 leaves a rim of the well showing
    // around it.
    Entity* back = HudKit::node("Bar", parent, a, pos, size);
    auto* b = back->addComponent<Image>();
    b->colour = well;
    b->raycastTarget = false;
    Entity* fill = Entity::create("Fill", back);
    fill->addComponent<Rect>()->stretch(4, 4, 4, 4);
    auto* f = fill->addComponent<Image>();
    f->colour = rgb(HudKit::kGold);
    f->type = Image::Type::Filled;
    f->fillAmount = 0.f;
    f->raycastTarget = false;
    return f;
}

Entity* screen(const std::string& name, Transform* parent, int order) {
    Entity* root = Entity::create(name, parent);
    root->addComponent<Canvas>()->sortOrder = order;
    return root;
}

// ---- the splash ----

Entity* splashScreen(Transform* parent) {
    Entity* root = screen("Splash", parent, kSplashOrder);
    // A sky over a meadow, as the paddock beneath will show.
    block("Sky", root, {0, 0}, {1, 0.68f}, kSky);
    // Laid over the lowest part of the sky, from 0.56 down to the meadow's edge at 0.68, and a
    // third of the way to white. It must be made after the sky to be drawn on top of it.
    block("Haze", root, {0, 0.56f}, {1, 0.68f}, glm::mix(kSky, Vec4(1.f), 0.35f));
    block("Meadow", root, {0, 0.68f}, {1, 1}, kMeadow);
    block("Rail", root, {0, 0.7f}, {1, 0.715f}, rgb(0xf4f1ea));
    block("Rail2", root, {0, 0.76f}, {1, 0.775f}, rgb(0xf4f1ea));

    // The title on a white plate that melts into the sky after a second.
    Entity* plate = HudKit::node("Plate", root, Align::Center, {0, -90}, {860, 190});
    auto* glow = plate->addComponent<RawImage>();
    glow->raycastTarget = false;
    auto* fade = root->addComponent<game::Splash>();
    fade->splash = glow;
    // The title and the line under it hang on the root, not on the plate, so they do not depend on
    // the plate that fades behind them.
    Text* title = Text::label("Title", root, "GALLOP TRAILS", 96, true, Align::Center, HudKit::accent(1));
    title->wrap = false;
    title->rect().place(Align::Center, {0, -110}, {1200, 120});
    Text* line = Text::label("Line", root, "Show jumping  \xC2\xB7  Races  \xC2\xB7  Free roam", 34, false,
                             Align::Center, kInk);
    line->wrap = false;
    line->rect().place(Align::Center, {0, -30}, {1200, 50});

    auto* splash = root->addComponent<game::SplashScreen>();
    // A negative y lifts a piece up from the bottom edge: the bar stands 90 up and is 26 tall, so
    // it ends at 116, and the label at 126 clears it by 10.
    splash->progressBar = bar(root, Align::Bottom, {0, -90}, {560, 26}, rgba(0x2b211860));
    Text* loading = Text::label("Loading", root, "Saddling up...", 26, true, Align::Bottom, Vec4(1.f));
    loading->wrap = false;
    loading->rect().place(Align::Bottom, {0, -126}, {560, 36});
    return root;
}

// ---- the loading screen ----

Entity* loadingScreen(Transform* parent) {
    Entity* root = screen("SceneLoader", parent, kLoaderOrder);
    auto* back = root->addComponent<Image>();
    back->colour = rgb(0x3d6b2f); // also keeps touches off the scene being left
    auto* loader = root->addComponent<game::SceneLoader>();
    Entity* card = HudKit::card("Card", root, Align::Center, {0, 0}, {640, 300}, rgb(HudKit::kCard));
    loader->image = HudKit::icon("Horse", card, "horse", Align::Top, {0, 34}, 120, rgb(0x7a4a2a));
    // The loader gets the same picture twice, as an image and as the entity that carries it.
    loader->horse = &loader->image->entity();
    HudKit::label("Title", card, "LOADING", 44, true, Align::Center, kInk)
        ->rect()
        .place(Align::Top, {0, 166}, {560, 56});
    loader->progressBar = bar(card, Align::Bottom, {0, -36}, {520, 28}, rgb(HudKit::kSand));
    return root;
}

// ---- the dialogs ----

Entity* dialogFrame(Entity* root, Vec2 size) {
    // The backdrop is made before the card so that the card is drawn over it.
    HudKit::backdrop(root, 0.6f);
    return HudKit::card("Frame", root, Align::Center, {0, 0}, size, rgb(HudKit::kCard));
}

Entity* plainDialog(Transform* parent) {
    Entity* root = screen("PlainDialog", parent, kDialogOrder);
    Entity* frame = dialogFrame(root, {720, 260});
    auto* d = root->addComponent<game::PlainDialog>();
    d->frame = frame->getComponent<Rect>();
    d->displayLabel = Text::label("Message", frame, "", 32, false, Align::Top, kInk);
    // The 130 kept free at the foot is for the button, which is 84 tall and lifted 28, and so
    // takes 112 of it.
    d->displayLabel->rect().stretch(40, 40, 40, 130);
    // The same text, unseen, at the frame's width: what the frame's height follows.
    d->resizerLabel = Text::label("Sizer", frame, "", 32, false, Align::Top, Vec4(0.f));
    // These margins must stay the same as the visible label's, or the two texts would wrap at
    // different widths and the measured height would be wrong.
    d->resizerLabel->rect().stretch(40, 40, 40, 130);
    // The label's margins above and below, 40 + 130. A text 90 tall with this padding gives 260,
    // the height the frame is built at. Change it together with the margins.
    d->framePadding = 170;
    Button* ok =
        HudKit::button("Okay", frame, Align::Bottom, {0, -28}, {220, 84}, rgb(HudKit::kGreen), "check", "OK");
    // The handler is bound by its name as a string, so renaming it on the dialog means changing it
    // here too.
    ok->onClick.bind(d, "Okay");
    return root;
}

// Has no button, so nothing on the overlay itself lets the player dismiss it.
Entity* plainLoading(Transform* parent) {
    Entity* root = screen("PlainLoading", parent, kDialogOrder);
    Entity* frame = dialogFrame(root, {640, 200});
    auto* p = root->addComponent<game::PlainLoading>();
    HudKit::icon("Busy", frame, "gear", Align::Left, {40, 0}, 90, HudKit::accent(2));
    p->displayLabel = Text::label("Message", frame, "", 32, true, Align::Left, kInk);
    // The gear takes the left side from 40 to 130, so text starting at 160 stays 30 clear of it.
    p->displayLabel->rect().stretch(160, 20, 30, 20);
    p->resizerLabel = Text::label("Sizer", frame, "", 32, true, Align::Left, Vec4(0.f));
    p->resizerLabel->rect().stretch(160, 20, 30, 20);
    return root;
}

// The component is filled in place. If the file cannot be used, the object is still returned, with
// the values the component was created with.
Entity* adsSettings(Transform* parent) {
    Entity* e = Entity::create("AdsManagerSettings", parent);
    AdsSettingsRecord::load(*e->addComponent<game::AdsManagerSettings>());
    return e;
}

} // namespace

Entity* buildSplash(Transform* parent) {
    return splashScreen(parent);
}

Entity* buildLoadingScreen(Transform* parent) {
    return loadingScreen(parent);
}

// Has to run before any of these objects is asked for by name.
void registerServicePrefabs() {
    Prefabs::add("AdsManagerSettings", adsSettings);
    Prefabs::add("Splash", splashScreen);
    Prefabs::add("SceneLoader", loadingScreen);
    Prefabs::add("PlainDialog", plainDialog);
    Prefabs::add("PlainLoading", plainLoading);
}

} // namespace gallop::content

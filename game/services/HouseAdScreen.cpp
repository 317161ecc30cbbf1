/*
 * Builds the ad widgets once, hidden, and then makes them follow the ad network's state every
 * frame. addTo() creates the banner strip and the full-screen card and stores references to the
 * parts that change; onLateUpdate() polls the network, shows or hides those parts and fills in
 * text, countdown and progress. Closing goes the other way: the button and the back handler call
 * Close(), which only tells the network, and the card disappears when a later poll finds no ad.
 * Keyboard focus is saved when an ad comes up and given back when it goes.
 */
#include "game/services/HouseAdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/Register.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/HudKit.h"

namespace gallop::game {

// addTo() binds the back handler and the close button to this method by its name, so a rename has
// to be made in those strings too.
GALLOP_REGISTER(HouseAdScreen, .method("Close", &HouseAdScreen::Close))

using namespace ui;

namespace {

const Vec4 kInk = rgb(HudKit::kInk);
const Vec4 kSky = rgb(0x8fc7ea);
const Vec4 kMeadow = rgb(0x6f9e46);

Align alignOf(AdAnchor a) {
    switch (a) {
    case AdAnchor::Top:
        return Align::Top;
    case AdAnchor::Bottom:
        return Align::Bottom;
    case AdAnchor::TopLeft:
        return Align::TopLeft;
    case AdAnchor::TopRight:
        return Align::TopRight;
    case AdAnchor::BottomLeft:
        return Align::BottomLeft;
    case AdAnchor::BottomRight:
        return Align::BottomRight;
    case AdAnchor::Center:
        return Align::Center;
    }
    // Reached by a value that none of the cases names; Top is also the default position in the
    // settings.
    return Align::Top;
}

// A banner's size in canvas units; the smart banner spans the canvas.
Vec2 sizeOf(const BannerOnScreen& on, Vec2 canvas) {
    // At 2 units per point, a 320 by 50 banner becomes 640 by 100 units; a full-width one 50
    // points high becomes 1280 by 100 on a canvas 1280 wide.
    return on.size.fullWidth
               ? Vec2(canvas.x, float(on.size.height) * HouseAdScreen::kUnitsPerPoint)
               : Vec2(float(on.size.width), float(on.size.height)) * HouseAdScreen::kUnitsPerPoint;
}

// Called every frame, so it acts only on a real change of state; an empty reference is ignored.
void show(const Ref<Entity>& e, bool on) {
    if (Entity* x = e.get(); x && x->activeSelf() != on) x->setActive(on);
}

void setText(const Ref<Text>& t, const std::string& s) {
    if (Text* x = t.get(); x && x->text != s) x->text = s;
}

// A picture in a sky-and-meadow well: the game's own horse or trophy, large.
Image* scene(Entity* parent, Vec2 size) {
    Entity* well = HudKit::node("Picture", parent, Align::Left, {36, 0}, size);
    HudKit::picture(well, "panel", kSky, true)->raycastTarget = false;
    Entity* grass = HudKit::node("Meadow", well, Align::Bottom, {0, 0}, {size.x, size.y * 0.3f});
    HudKit::picture(grass, "panel", kMeadow, true)->raycastTarget = false;
    Entity* sun = HudKit::node("Sun", well, Align::TopRight, {-26, 22}, {54, 54});
    HudKit::picture(sun, "circle", rgb(HudKit::kGold))->raycastTarget = false;
    // The returned icon is the part that onLateUpdate() turns into a trophy for rewarded ads. With
    // the card's 440 by 480 well it is about 374 units large, and the meadow is 144 high.
    return HudKit::icon("Art", well, "horse", Align::Center, {0, 10}, size.y * 0.78f, rgb(0x7a4a2a));
}

} // namespace

// The canvas and this component must sit on the same entity, because onLateUpdate() looks the
// canvas up on its own entity.
HouseAdScreen* HouseAdScreen::addTo(Entity& owner) {
    Entity* root = Entity::create("HouseAds", &owner);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = kSortOrder;
    auto* screen = root->addComponent<HouseAdScreen>();

    // The banner: a strip sized by its ad, placed by onLateUpdate.
    Entity* b = HudKit::node("Banner", root, Align::Top, {0, 0}, {640, 100});
    HudKit::picture(b, "white", rgb(HudKit::kCard));
    Entity* stripe = Entity::create("Stripe", b);
    stripe->addComponent<Rect>()->span({0, 0}, {0, 1}).setSize({8, 0});
    HudKit::picture(stripe, "white", HudKit::accent(1))->raycastTarget = false;
    HudKit::icon("Horse", b, "horse", Align::Left, {18, 0}, 64, rgb(0x7a4a2a));
    Text* name = HudKit::label("Name", b, "Gallop Trails", 30, true, Align::Left, kInk);
    name->rect().stretch(96, 0, 120, 44);
    Text* pitch =
        HudKit::label("Pitch", b, "Six horses. Three chapters. Ride now!", 20, false, Align::Left, kInk);
    pitch->rect().stretch(96, 48, 120, 8);
    Entity* go = HudKit::node("Go", b, Align::Right, {-16, 0}, {96, 56});
    HudKit::picture(go, "button", rgb(HudKit::kGreen), true)->raycastTarget = false;
    HudKit::label("Caption", go, "PLAY", 24, true, Align::Center, Vec4(1.f))->rect().stretch(0, 0, 0, 6);
    Text* tag = HudKit::label("Tag", b, "Ad", 14, true, Align::TopRight, kInk);
    tag->rect().stretch(0, 2, 4, 0);
    screen->banner = b;
    screen->bannerTag = tag;
    // Starts hidden; the first onLateUpdate() that finds a banner shows it, already placed and
    // sized.
    b->setActive(false);

    // The full-screen ad: a dimmed screen that keeps touches off the game, and a card on it.
    Entity* full = Entity::create("FullScreen", root);
    full->addComponent<Rect>();
    HudKit::backdrop(full, 0.82f);
    full->addComponent<BackHandler>()->onBack.bind(screen, "Close");
    Entity* card = HudKit::card("Card", full, Align::Center, {0, 0}, {980, 560}, rgb(HudKit::kCard));
    screen->picture = scene(card, {440, 480});
    Text* t = HudKit::label("Title", card, "GALLOP TRAILS", 54, true, Align::TopLeft, HudKit::accent(1));
    // Shrunk to its box rather than run under the countdown at the card's corner.
    t->rect().place(Align::TopLeft, {510, 70}, {350, 70});
    t->wrap = false;
    t->bestFit = true;
    t->minSize = 28;
    t->maxSize = 54;
    // Left empty here, since the wording depends on the kind of ad and is set when one comes up.
    Text* l = Text::label("Line", card, "", 28, false, Align::TopLeft, kInk);
    l->rect().stretch(510, 160, 40, 200);
    screen->title = t;
    screen->line = l;

    // The reward's progress, for rewarded ads.
    Entity* well = HudKit::node("RewardWell", card, Align::BottomLeft, {510, -80}, {420, 36});
    HudKit::picture(well, "panel", rgb(HudKit::kSand), true)->raycastTarget = false;
    Entity* fill = Entity::create("Fill", well);
    fill->addComponent<Rect>()->stretch(4, 4, 4, 4);
    Image* bar = HudKit::picture(fill, "white", rgb(HudKit::kGold));
    // Filled makes fillAmount decide how much of the bar is drawn, so progress needs no change to
    // its rectangle.
    bar->type = Image::Type::Filled;
    bar->raycastTarget = false;
    Text* rt = HudKit::label("RewardText", card, "", 24, true, Align::BottomLeft, kInk);
    rt->rect().place(Align::BottomLeft, {510, -124}, {420, 36});
    screen->rewardWell = well;
    screen->rewardBar = bar;
    screen->rewardText = rt;

    // Top right: the seconds to wait, then the close button in their place.
    Entity* disc = HudKit::node("Countdown", card, Align::TopRight, {-24, 24}, {72, 72});
    HudKit::picture(disc, "circle", rgb(0x6b5a4a))->raycastTarget = false;
    screen->countdown = HudKit::label("Seconds", disc, "3", 34, true, Align::Center, Vec4(1.f));
    screen->countdownDisc = disc;
    Button* close =
        HudKit::roundButton("Close", card, Align::TopRight, {-24, 24}, 72, rgb(0x6b5a4a), "cross");
    close->onClick.bind(screen, "Close");
    screen->closeButton = close;
    Text* ft = HudKit::label("Tag", card, "Ad", 18, true, Align::TopLeft, kInk);
    ft->rect().place(Align::TopLeft, {24, 14}, {200, 24});
    screen->fullTag = ft;
    screen->fullScreen = full;
    full->setActive(false);
    return screen;
}

std::optional<Box> HouseAdScreen::bannerArea(Vec2 canvas) {
    const auto banners = AdNetwork::banners();
    if (banners.empty()) return std::nullopt;
    // Drawn as onLateUpdate places it: the last banner, pinned by its anchor's corner or edge.
    const BannerOnScreen& on = banners.back();
    const Vec2 size = sizeOf(on, canvas);
    const Vec2 at = alignPoint(alignOf(on.anchor));
    // The anchor point is a fraction of the free space. For a 640 by 100 banner at the bottom of a
    // 1280 by 720 canvas, (0.5, 1) times (640, 620) gives a corner at (320, 620), and the box ends
    // at (960, 720).
    const Vec2 min = at * (canvas - size);
    return Box{min, min + size};
}

std::optional<Box> HouseAdScreen::bannerAreaOn(const Entity& e) {
    const Canvas* canvas = e.getComponentInParent<Canvas>();
    const Vec2 screen = UiSystem::screenSize();
    // Without a canvas or a known screen size it falls back to 1280 by 720, the same size
    // onLateUpdate() uses, so the reported area and the drawn banner agree.
    return bannerArea(canvas && screen.x > 0 ? canvas->sizeFor(screen) : Vec2(1280, 720));
}

void HouseAdScreen::Close() {
    AdNetwork::close();
}

void HouseAdScreen::onLateUpdate() {
    const auto banners = AdNetwork::banners();
    show(banner, !banners.empty());
    if (Entity* b = banner.get(); b && !banners.empty()) {
        // Only the last banner is drawn when the network lists several; bannerArea() has to pick
        // the same one.
        const BannerOnScreen& on = banners.back();
        const Vec2 canvasSize = UiSystem::screenSize().x > 0
                                    ? entity().getComponent<Canvas>()->sizeFor(UiSystem::screenSize())
                                    : Vec2(1280, 720);
        b->getComponent<Rect>()->place(alignOf(on.anchor), {0, 0}, sizeOf(on, canvasSize));
        setText(bannerTag, on.test ? "Test Ad" : "Ad");
    }

    const auto ad = AdNetwork::fullScreen();
    show(fullScreen, ad.has_value());
    if (!ad) {
        Selectable* f = UiSystem::focused();
        // A nonzero shownAd_ means an ad was up last frame. Focus is given back only if nothing
        // has it or the close button still does, so a control that took it in the meantime keeps
        // it.
        if (shownAd_ && (!f || f == closeButton.get()))
            UiSystem::setFocus(focusBefore_.get(), focusWasVisible_);
        focusBefore_ = nullptr;
        // Zero marks that no ad is up, which makes the next ad save the focus afresh.
        shownAd_ = 0;
        return;
    }
    if (!shownAd_) {
        // Has to come before the focus is cleared below and before shownAd_ is set. If one ad
        // follows another without a frame between, the control saved for the first is kept.
        focusBefore_ = UiSystem::focused();
        focusWasVisible_ = UiSystem::focusVisible();
    }
    // Nothing behind the ad keeps the keys while it is up (Back closes it once it may be closed).
    if (Selectable* f = UiSystem::focused(); f && f != closeButton.get()) UiSystem::setFocus(nullptr);
    const bool rewarded = ad->format == AdFormat::Rewarded;
    // The picture and wording are fixed for an ad, so they are set once per id; countdown and
    // progress are refreshed every frame.
    if (ad->id != shownAd_) {
        shownAd_ = ad->id;
        if (Image* p = picture.get()) {
            p->sprite = rewarded ? "trophy" : "horse";
            p->colour = rewarded ? rgb(HudKit::kGold) : rgb(0x7a4a2a);
        }
        setText(title, rewarded ? "WIN DOUBLE" : "GALLOP TRAILS");
        setText(line, rewarded ? "Watch to the end and the reward of your ride is paid twice."
                               : "Six horses to ride, fences to clear, races to win.\nNew horses wait in the "
                                 "shop.");
        setText(fullTag, ad->test ? "Test Ad" : "Ad");
    }
    const bool closable = ad->closeIn <= 0.f;
    show(countdownDisc, !closable);
    // The reference is to the button, while show() wants its entity; a missing button becomes an
    // empty reference, which show() skips.
    show(closeButton.get() ? Ref<Entity>(&closeButton->entity()) : Ref<Entity>(), closable);
    // Once it may be closed, Enter or the pad's A closes it too; the ring shows for a player on keys.
    if (closable && closeButton && !UiSystem::focused())
        UiSystem::setFocus(closeButton.get(), focusWasVisible_);
    // Rounded up, so 2.3 seconds left reads 3 and the number does not reach 0 while there is still
    // time to wait.
    setText(countdown, std::to_string(int(std::ceil(ad->closeIn))));
    show(rewardWell, rewarded);
    show(rewardText.get() ? Ref<Entity>(&rewardText->entity()) : Ref<Entity>(), rewarded);
    if (rewarded) {
        // With a length of 30 and 12 seconds to go the bar is at 1 - 12/30 = 0.6. A length of 0
        // counts as full, which avoids dividing by zero.
        if (Image* bar = rewardBar.get())
            bar->fillAmount = ad->length > 0 ? 1.f - ad->rewardIn / ad->length : 1.f;
        setText(rewardText, ad->rewardIn > 0
                                ? "Reward in " + std::to_string(int(std::ceil(ad->rewardIn))) + " s"
                                : "Reward earned!");
    }
}

} // namespace gallop::game

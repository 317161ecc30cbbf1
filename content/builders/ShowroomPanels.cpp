/*
 * Builds the showroom's interface: a card of facts for each horse on the main menu, a shop for
 * horses, a shop for riders, and the dialogs drawn over them. The panels are wired rather than run
 * here: controls are bound to methods by name, and labels and holders are handed to the camera and
 * the shop scripts, which work on them later. build() needs the stage's camera and the main menu
 * to exist already. Both shops share one short-of-cash dialog, so it is made before them.
 * raiseDialogs() puts the dialogs last among the canvas's children again when something else has
 * been added.
 */
#include "content/builders/ShowroomPanels.h"

#include <string>

#include "content/builders/ShowroomStage.h"
#include "content/records/PriceList.h"
#include "content/records/StableBook.h"
#include "engine/core/Entity.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Rect.h"
#include "game/menus/HomeCamera.h"
#include "game/menus/HomePanels.h"
#include "game/menus/HorseSelection.h"
#include "game/menus/OwnedMark.h"
#include "game/menus/RiderSelection.h"
#include "game/progress/CashBank.h"
#include "game/progress/ProgressKeys.h"
#include "game/ui/FocusOnShow.h"
#include "game/ui/FocusReturn.h"
#include "game/ui/HudKit.h"
#include "game/ui/PanelCloser.h"

namespace gallop::content {

// Sections: pieces; the main menu's showroom; the shops; the dialogs and notices; the builder.

namespace {

using game::HudKit;
using namespace ui;
namespace names = showroomnames;

const Vec4 kInk = rgb(HudKit::kInk);
const Vec4 kWhite{1.f};
const Vec4 kMuted = rgba(0x2b2118a0);
// The last two digits are the opacity: f2 is 242 of 255, about 95%, so a card in this colour lets
// a little of the stage through.
const Vec4 kCream = rgba(0xfff8ecf2);
// Cards over other cards are opaque: the edges of what is behind would show through.
const Vec4 kCreamSolid = rgba(0xfff8ecff);
// Where the horse stands on screen, for the arrows either side of it.
constexpr float kArrowY = 20.f;
// Offsets from the screen's centre. The midpoint is (-60 + 390) / 2 = 165, right of centre,
// because the shop card fills the left. On a 1280-wide canvas the left arrow's edge is at 640 - 60
// - 48 = 532, clear of the card, which ends at 48 + 440 = 488.
constexpr float kLeftArrowX = -60.f, kRightArrowX = 390.f;
// The main menu's horse card, and where its bars start: far enough in for the captions to grow
// with the text size.
constexpr float kInfoWidth = 440.f, kBarX = 146.f, kBarWidth = kInfoWidth - kBarX - 24.f;

// ---- pieces ----

Text* caption(Entity* parent, const std::string& name, const std::string& s, float size, Align a, Vec4 c) {
    // The fixed true makes every caption bold; the dialogs' body lines call Text::label instead to
    // get regular weight.
    return HudKit::label(name, parent, s, size, true, a, c);
}

// Raises the first letter for display and leaves the record's own text alone. Only a to z is
// changed, so an empty string, a capital or any other first character comes back as it was.
std::string coatName(const std::string& coat) {
    std::string s = coat;
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = char(s[0] - 'a' + 'A');
    return s;
}

// The ride's stamina ceiling grows with the horse's place in the stable: 3 for the first, 13 for
// the sixth.
float staminaShare(int horse) {
    // HORSE counts from 0, so the first gives 3 / 13, about 0.23, and index 5 gives 13 / 13, a
    // full bar. The divisor is the sixth horse's ceiling: a longer stable needs a larger one, or
    // the share passes 1.
    return (2.f * float(horse) + 3.f) / 13.f;
}

// A caption and a sunken bar, marked in five steps when STEPS; the fill is returned.
Image* bar(Entity* parent, const std::string& name, const std::string& label, float y, float fill,
           Vec4 colour, bool steps) {
    // The caption ends short of the bar, so a larger text size cannot run it into the bar.
    caption(parent, name + "Caption", label, 16, Align::TopLeft, kMuted)
        ->rect()
        .stretch(24, y, kInfoWidth - kBarX + 10, 0);
    // With the widths above, the bar is 440 - 146 - 24 = 270 wide, and the caption stops at 440 -
    // 304 = 136, ten units before it. The fill is as large as the well and is cropped by
    // fillAmount, so changing the value never moves or resizes anything.
    Entity* well = HudKit::node(name, parent, Align::TopLeft, {kBarX, y}, {kBarWidth, 20});
    HudKit::picture(well, "panel", rgb(HudKit::kSand), true)->raycastTarget = false;
    Entity* f = HudKit::node("Fill", well, Align::Left, {0, 0}, {kBarWidth, 20});
    Image* img = HudKit::picture(f, "white", colour);
    img->raycastTarget = false;
    img->type = Image::Type::Filled;
    img->fillAmount = fill;
    for (int i = 1; steps && i < 5; ++i) {
        // Ticks are added after the fill so that they draw over it. Each is 3 wide and shifted
        // back by 1.5 to centre on its boundary: a fifth of 270 is 54, so the first spans 52.5 to
        // 55.5.
        Entity* tick = HudKit::node("Step" + std::to_string(i), well, Align::Left,
                                    {kBarWidth / 5.f * float(i) - 1.5f, 0}, {3, 20});
        HudKit::picture(tick, "white", rgb(HudKit::kCard))->raycastTarget = false;
    }
    return img;
}

// A lock with the price while the horse is not the player's, a tick once it is.
void ownedMark(Entity* card, int horse, int price) {
    // Both pills have the holder's size and sit at its centre, so the card looks the same
    // whichever of them is showing. The key comes from the horse's index, which must therefore be
    // its position in the stable.
    const Vec2 pill{176, 40};
    Entity* holder = HudKit::node("Ownership", card, Align::TopRight, {-20, 18}, pill);
    auto* mark = holder->addComponent<game::OwnedMark>();
    mark->cost = price;
    mark->key = game::keys::horse(horse);
    Entity* locked = HudKit::node("Locked", holder, Align::Center, {0, 0}, pill);
    HudKit::picture(locked, "panel", rgba(0x2b2118d8), true)->raycastTarget = false;
    HudKit::icon("Lock", locked, "lock", Align::Left, {10, -1}, 24, kWhite);
    caption(locked, "Price", game::CashBank::cashText(price), 20, Align::Right, kWhite)
        ->rect()
        .stretch(36, 0, 14, 2);
    Entity* owned = HudKit::node("Owned", holder, Align::Center, {0, 0}, pill);
    HudKit::picture(owned, "panel", rgb(HudKit::kGreen), true)->raycastTarget = false;
    HudKit::icon("Tick", owned, "check", Align::Left, {12, -1}, 24, kWhite);
    caption(owned, "Text", "OWNED", 20, Align::Right, kWhite)->rect().stretch(40, 0, 12, 2);
    mark->lockedMark = locked;
    mark->ownedMark = owned;
}

// Binds the camera's step first and REFRESH's UpdateInfo second, so that the refresh follows the
// move and describes the horse now on show. The main menu passes null because it has no shop
// script to update. The methods are named by strings, so renaming one means changing it here too.
void arrows(Entity* parent, game::HomeCamera* cam, Component* refresh) {
    const Vec4 wood = rgb(HudKit::kWood);
    Button* previous = HudKit::roundButton(names::previousHorse, parent, Align::Center,
                                           {kLeftArrowX, kArrowY}, 96, wood, "arrow_left");
    Button* next = HudKit::roundButton(names::nextHorse, parent, Align::Center, {kRightArrowX, kArrowY}, 96,
                                       wood, "arrow_right");
    previous->onClick.bind(cam, "Previous");
    next->onClick.bind(cam, "Next");
    if (refresh) {
        previous->onClick.bind(refresh, "UpdateInfo");
        next->onClick.bind(refresh, "UpdateInfo");
    }
}

// ---- the main menu's showroom ----

// Name, coat, rank and stamina of one horse; hidden until the showroom shows its horse.
Entity* infoCard(Entity* menu, game::HomeCamera& cam, int i, const HorseRecord& h, int price) {
    Entity* holder = HudKit::node("Info" + h.name, menu, Align::BottomRight, {-36, -28}, {kInfoWidth, 188});
    Entity* card = HudKit::card("Card", holder, Align::Center, {0, 0}, {kInfoWidth, 188}, kCream);
    Entity* disc = HudKit::node("Disc", card, Align::TopLeft, {20, 18}, {64, 64});
    HudKit::picture(disc, "circle", rgb(HudKit::kWood))->raycastTarget = false;
    HudKit::icon("Icon", disc, "horse", Align::Center, {0, 0}, 40, kWhite);
    caption(card, "Name", h.name, 40, Align::TopLeft, kInk)->rect().stretch(100, 14, 200, 0);
    caption(card, "Coat", coatName(h.coat), 20, Align::TopLeft, kMuted)->rect().stretch(102, 62, 200, 0);
    ownedMark(card, i, price);
    cam.rankBars.push_back(bar(card, "RankBar", "RANK", 106, 0.f, rgb(HudKit::kGold), true));
    bar(card, "StaminaBar", "STAMINA", 144, staminaShare(i), HudKit::accent(2), false);
    holder->setActive(false);
    return holder;
}

void mainMenuShowroom(Entity* menu, game::HomePanels& panels, ShowroomObjects& stage,
                      const StableBook& stable, const PriceList& prices) {
    game::HomeCamera* cam = stage.camera;
    // Each pass adds one rank bar and one info card to the camera, so entry i of both lists
    // belongs to horse i; skipping a horse would shift the later ones. A price list shorter than
    // the stable gives the extra horses a price of 0 instead of reading past its end.
    for (size_t i = 0; i < stable.horses.size(); ++i) {
        const int price = i < prices.horses.size() ? prices.horses[i] : 0;
        cam->horsesInfo.emplace_back(infoCard(menu, *cam, int(i), stable.horses[i], price));
    }
    arrows(menu, cam, nullptr);
    Button* shop = HudKit::button(names::shopButton, menu, Align::BottomLeft, {424, -60}, {230, 120},
                                  rgb(HudKit::kWood), "cart", "SHOP");
    shop->onClick.bind(&panels, "OpenHorseShop");
}

// ---- the shops ----

void shopHeader(Entity* panel, const std::string& title, game::HomePanels& panels, const char* back) {
    // The same method is bound to the visible control and to the back handler, so both leave by
    // the same route: the horse shop returns to the menu, the rider shop to the horse shop.
    Entity* band = HudKit::card("Header", panel, Align::Top, {0, 22}, {520, 76}, rgb(HudKit::kWood), 4.f);
    caption(band, "Title", title, 34, Align::Center, kWhite)->rect().stretch(0, 0, 0, 6);
    Button* b =
        HudKit::button("Back", panel, Align::TopLeft, {24, 14}, {92, 92}, rgb(HudKit::kWood), "arrow_left");
    b->onClick.bind(&panels, back);
    panel->addComponent<BackHandler>()->onBack.bind(&panels, back);
}

// The parts of a shop card that its caller needs after building: two labels that start empty for
// the shop script to write, and the holders of the two states, for sale and owned.
struct ShopCard {
    Text* name;
    Text* cost;
    Entity* buy;
    Entity* owned;
    Button* buyButton;
};

// The card at the left of a shop: what is on show, then its price with the buy control, or the
// tick with the control that moves on. Both states fill the card the same way (a caption, a line
// of large type, the control), so browsing from one to the other moves nothing and leaves no hole.
ShopCard shopCard(Entity* panel, const char* kind, const char* ownedCaption, Component* shop,
                  const char* buyMethod, game::HomePanels& panels) {
    ShopCard out{};
    // Each state takes the lower 250 of the card's 364 units, which leaves 114 at the top for the
    // kind and the name. Both holders lie on the same rectangle and neither is hidden here: the
    // choice belongs to the script that receives them.
    const Vec2 state{440, 250};
    Entity* card = HudKit::card("Card", panel, Align::TopLeft, {48, 136}, {440, 364}, kCream);
    caption(card, "Kind", kind, 18, Align::TopLeft, kMuted)->rect().stretch(30, 24, 0, 0);
    out.name = caption(card, "Name", "", 50, Align::TopLeft, kInk);
    out.name->rect().stretch(28, 48, 20, 0);

    out.buy = HudKit::node("ForSale", card, Align::Bottom, {0, 0}, state);
    caption(out.buy, "PriceCaption", "PRICE", 18, Align::TopLeft, kMuted)->rect().stretch(30, 10, 0, 0);
    HudKit::icon("Coin", out.buy, "coin", Align::TopLeft, {28, 38}, 56, kWhite);
    out.cost = caption(out.buy, "Cost", "", 52, Align::TopLeft, kInk);
    out.cost->rect().stretch(100, 34, 20, 0);
    out.buyButton = HudKit::button(names::buyButton, out.buy, Align::Bottom, {0, -28}, {384, 100},
                                   rgb(HudKit::kGreen), "cart", "BUY");
    out.buyButton->onClick.bind(shop, buyMethod);

    out.owned = HudKit::node("Owned", card, Align::Bottom, {0, 0}, state);
    caption(out.owned, "OwnedCaption", ownedCaption, 18, Align::TopLeft, kMuted)
        ->rect()
        .stretch(30, 10, 0, 0);
    Entity* tick = HudKit::node("Tick", out.owned, Align::TopLeft, {28, 34}, {64, 64});
    HudKit::picture(tick, "circle", rgb(HudKit::kGreen))->raycastTarget = false;
    HudKit::icon("Icon", tick, "check", Align::Center, {0, 0}, 40, kWhite);
    caption(out.owned, "Text", "OWNED", 44, Align::TopLeft, rgb(HudKit::kGreen))
        ->rect()
        .stretch(108, 40, 20, 0);
    // This goes straight to Play from either shop, without passing through the menu.
    Button* ride = HudKit::button(names::rideButton, out.owned, Align::Bottom, {0, -28}, {384, 100},
                                  rgb(HudKit::kGreen), "play", "RIDE");
    ride->onClick.bind(&panels, "Play");
    return out;
}

Entity* horseShop(Entity* canvas, game::HomePanels& panels, ShowroomObjects& stage, const StableBook& stable,
                  const PriceList& prices, Entity* shortCash) {
    Entity* panel = HudKit::node(names::horseShop, canvas, Align::Center, {0, 0}, {1280, 720});
    // Stretching ties the panel to the canvas's edges, so the corner controls stay in their
    // corners on a screen that is not 1280 by 720.
    panel->getComponent<Rect>()->stretch();
    auto* shop = panel->addComponent<game::HorseSelection>();
    shopHeader(panel, "HORSE SHOP", panels, "BackToMenu");
    const ShopCard card = shopCard(panel, "HORSE", "IN YOUR STABLE", shop, "BuyHorse", panels);
    // Costs come from the price list and names from the stable book, paired only by position, so
    // the two sources must list the horses in the same order.
    shop->costs = prices.horses;
    shop->costLabel = card.cost;
    // The script gets the whole holders, not just the controls in them, so the price and coin come
    // and go with BUY, and the tick with RIDE.
    shop->buyButton = card.buy;
    shop->nextButton = card.owned;
    shop->errorDialog = shortCash;
    shop->riders = stage.riders;
    shop->nameLabel = card.name;
    for (const HorseRecord& h : stable.horses) shop->names.push_back(h.name);
    arrows(panel, stage.camera, shop);
    // Bottom right: the shops move the banner to the bottom-left corner.
    Button* riders = HudKit::button(names::ridersButton, panel, Align::BottomRight, {-48, -40}, {260, 100},
                                    rgb(HudKit::kWood), "rider", "RIDERS");
    riders->onClick.bind(&panels, "OpenRiderShop");
    // arrows() returns nothing, so the next arrow is looked up by name. This has to stay after
    // that call: before it the lookup finds no child and the result is used unchecked.
    panel->addComponent<game::FocusOnShow>()->first = panel->find(names::nextHorse)->getComponent<Button>();
    panel->setActive(false);
    return panel;
}

// Built like the horse shop, but browsing steps the rider script and not the camera, so the arrows
// are made here instead of by arrows(), which binds to the camera.
Entity* riderShop(Entity* canvas, game::HomePanels& panels, ShowroomObjects& stage, const PriceList& prices,
                  Entity* shortCash) {
    Entity* panel = HudKit::node(names::riderShop, canvas, Align::Center, {0, 0}, {1280, 720});
    panel->getComponent<Rect>()->stretch();
    auto* shop = panel->addComponent<game::RiderSelection>();
    shopHeader(panel, "RIDER SHOP", panels, "OpenHorseShop");
    const ShopCard card = shopCard(panel, "RIDER", "ON YOUR TEAM", shop, "BuyRider", panels);
    // Price and name are pushed together from one offer, so the same index in either list means
    // the same rider.
    for (const RiderOffer& r : prices.riders) {
        shop->costs.push_back(r.price);
        shop->names.push_back(r.name);
    }
    shop->riders = stage.riders;
    shop->horses = stage.horses;
    shop->costLabel = card.cost;
    shop->buyButton = card.buy;
    shop->nextButton = card.owned;
    shop->errorDialog = shortCash;
    shop->nameLabel = card.name;
    const Vec4 wood = rgb(HudKit::kWood);
    Button* previous = HudKit::roundButton(names::previousHorse, panel, Align::Center, {kLeftArrowX, kArrowY},
                                           96, wood, "arrow_left");
    Button* next = HudKit::roundButton(names::nextHorse, panel, Align::Center, {kRightArrowX, kArrowY}, 96,
                                       wood, "arrow_right");
    // For each arrow the step is bound before UpdateInfo, the same order as in the horse shop, so
    // the card is refreshed for the rider just reached.
    for (auto [b, method] : {std::pair{previous, "Previous"}, std::pair{next, "Next"}}) {
        b->onClick.bind(shop, method);
        b->onClick.bind(shop, "UpdateInfo");
    }
    Button* horses = HudKit::button(names::horsesButton, panel, Align::BottomRight, {-48, -40}, {260, 100},
                                    wood, "horse", "HORSES");
    horses->onClick.bind(&panels, "OpenHorseShop");
    panel->addComponent<game::FocusOnShow>()->first = next;
    panel->setActive(false);
    return panel;
}

// ---- the dialogs and notices ----

// A card over a dimmed screen with a title, a line and an OK control; OK, Esc and Back run
// TARGET's METHOD. Returns the card.
Entity* dialog(Entity* panel, const std::string& sprite, Vec4 discColour, const std::string& title,
               Component* target, const char* method) {
    // The backdrop is added before the card so that it dims what lies behind without covering the
    // card. PANEL is left active: the caller adds its text and then hides it.
    panel->addComponent<game::FocusReturn>();
    HudKit::backdrop(panel, 0.45f);
    Entity* card = HudKit::card("Card", panel, Align::Center, {0, 0}, {680, 320}, kCreamSolid);
    Entity* disc = HudKit::node("Disc", card, Align::TopLeft, {34, 34}, {96, 96});
    HudKit::picture(disc, "circle", discColour)->raycastTarget = false;
    HudKit::icon("Icon", disc, sprite, Align::Center, {0, 0}, 60, kWhite);
    // The achievement notice passes an empty title, since its message takes that space.
    if (!title.empty())
        caption(card, "Title", title, 36, Align::TopLeft, kInk)->rect().stretch(156, 40, 24, 0);
    Button* ok =
        HudKit::button("OK", card, Align::Bottom, {0, -28}, {260, 96}, rgb(HudKit::kGreen), "check", "OK");
    ok->onClick.bind(target, method);
    panel->addComponent<BackHandler>()->onBack.bind(target, method);
    panel->addComponent<game::FocusOnShow>()->first = ok;
    return card;
}

// The closer sits on the panel itself, so the dialog can be dismissed without knowing which shop
// opened it. That lets both shops hold this one panel as their errorDialog.
Entity* shortCashDialog(Entity* canvas) {
    Entity* panel = HudKit::node(names::shortCash, canvas, Align::Center, {0, 0}, {1280, 720});
    panel->getComponent<Rect>()->stretch();
    auto* closer = panel->addComponent<game::PanelCloser>();
    Entity* card = dialog(panel, "coin", rgb(HudKit::kRed), "NOT ENOUGH CASH", closer, "Close");
    Text* t = Text::label("Text", card, "Win more rides to earn the price, then come back.", 26, false,
                          Align::TopLeft, kInk);
    t->rect().stretch(158, 92, 30, 0);
    panel->setActive(false);
    return panel;
}

void achievementNotice(Entity* canvas, game::HomeCamera& cam) {
    Entity* panel = HudKit::node(names::achievement, canvas, Align::Center, {0, 0}, {1280, 720});
    panel->getComponent<Rect>()->stretch();
    Entity* card = dialog(panel, "star", rgb(HudKit::kGold), "", &cam, "DisableNotifyer");
    // The path relies on the node names given in dialog(): renaming Disc or Icon there leaves this
    // lookup with nothing to read the image from. The camera keeps the image, so the picture can
    // differ from one achievement to the next.
    cam.AchImg = card->find("Disc/Icon")->getComponent<Image>();
    // The notice's text sits on the panel itself: its parent is the panel the showroom shows.
    Text* t = Text::label("Text", panel, "", 30, true, Align::Left, kInk);
    // Placed to clear the disc: 500 wide and centred at 60, the text starts at 60 - 250 = -190,
    // while the disc ends at -340 + 34 + 96 = -210, both measured from the centre.
    t->rect().place(Align::Center, {60, -56}, {500, 140});
    cam.UnlockNotifyer = t;
    cam.AchRanked = {"star", "horse", "reins", "saddle", "trophy"};
    panel->setActive(false);
}

// Unlike the other notices this one does not use dialog(), so it has no OK control and no back
// handler; showing and dismissing it is left to the camera. The dimmer and the card are separate
// children of the canvas, so both have to be switched.
void rankNotice(Entity* canvas, game::HomeCamera& cam) {
    Entity* dim = HudKit::backdrop(canvas, 0.45f);
    // raiseDialogs() finds the dimmer by this exact name, so the two strings must stay the same.
    dim->setName("RankBBG");
    dim->getComponent<Rect>()->stretch();
    cam.RankBBG = dim->getComponent<Image>();
    dim->setActive(false);
    Entity* holder = HudKit::node(names::rankNotice, canvas, Align::Center, {0, 0}, {720, 230});
    // The camera refers to the notice through an image, so the holder carries a fully transparent
    // one. It draws nothing and, not being a raycast target, takes no touches.
    Image* clear = HudKit::picture(holder, "white", Vec4(0.f));
    clear->raycastTarget = false;
    cam.RankNotify = clear;
    Entity* card = HudKit::card("Card", holder, Align::Center, {0, 0}, {720, 230}, kCreamSolid);
    Entity* disc = HudKit::node("Disc", card, Align::TopLeft, {34, 34}, {96, 96});
    HudKit::picture(disc, "circle", rgb(HudKit::kGold))->raycastTarget = false;
    HudKit::icon("Icon", disc, "star", Align::Center, {0, -2}, 60, kWhite);
    caption(card, "Title", "YOUR HORSES HAVE RANKS", 34, Align::TopLeft, kInk)
        ->rect()
        .stretch(156, 40, 24, 0);
    Text* t = Text::label("Text", card,
                          "Win show-jumping levels to raise them. A horse grows and earns its tack as its "
                          "rank climbs.",
                          26, false, Align::TopLeft, kInk);
    t->rect().stretch(158, 92, 34, 0);
    holder->setActive(false);
}

} // namespace

// The order matters: the camera gets its panels first, and the short-of-cash dialog must exist
// before the shops that keep a pointer to it. Both shops and all the notices are left hidden.
void ShowroomPanels::build(Entity* canvas, game::HomePanels& panels, ShowroomObjects& stage,
                           const StableBook& stable, const PriceList& prices) {
    stage.camera->panels = &panels;
    mainMenuShowroom(panels.mainMenu.get(), panels, stage, stable, prices);
    // The shops go into a holder made before the dialog, so the dialog draws over them.
    Entity* shops = HudKit::node("Shops", canvas, Align::Center, {0, 0}, {1280, 720});
    shops->getComponent<Rect>()->stretch();
    Entity* shortCash = shortCashDialog(canvas);
    panels.horseShop = horseShop(shops, panels, stage, stable, prices, shortCash);
    panels.riderShop = riderShop(shops, panels, stage, prices, shortCash);
    // Read back from the panel assigned two lines up, so it cannot move above that assignment.
    panels.horseSelection = panels.horseShop->getComponent<game::HorseSelection>();
    achievementNotice(canvas, *stage.camera);
    rankNotice(canvas, *stage.camera);
}

// Call it after adding anything to the canvas that must stay beneath the dialogs. Each one found
// is moved to the end in turn, so they finish in the order listed: a canvas holding shortCash, X,
// rankNotice becomes X, shortCash, rankNotice. RankBBG has to come before the rank notice, or the
// dimmer would cover its card. A name that is not found is skipped.
void ShowroomPanels::raiseDialogs(Entity* canvas) {
    Transform& t = canvas->transform();
    for (const char* name : {names::shortCash, names::achievement, "RankBBG", names::rankNotice})
        if (Transform* d = t.find(name)) d->setSiblingIndex(t.childCount());
}

} // namespace gallop::content

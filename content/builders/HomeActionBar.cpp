/*
 * Puts the home and dialog components on the canvas first, because the buttons and panels made
 * afterwards bind their events to them. The panels are stored in the dialogs component, which
 * opens and closes them, and the click sounds come last, as they reach just the buttons that exist
 * by then.
 */
#include "content/builders/HomeActionBar.h"

#include "content/builders/ClickSounds.h"
#include "content/builders/HomeDialogPanels.h"
#include "engine/core/Entity.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Rect.h"
#include "game/menus/Home.h"
#include "game/menus/HomeDialogs.h"
#include "game/progress/CashBank.h"
#include "game/ui/HudKit.h"

namespace gallop::content {

namespace {

using game::HudKit;
using namespace ui;
namespace names = actionnames;

void actionRow(Entity* menu, game::HomeDialogs& dialogs, game::Home& home) {
    struct Action {
        const char* name;
        const char* sprite;
        Component* target;
        const char* method;
    };
    const Action actions[] = {
        {names::settings, "gear", &dialogs, "OpenSettings"},
        {names::rate, "star", &dialogs, "OpenRating"},
        {names::share, "share", &home, "ShareGame"},
        {names::quit, "exit", &dialogs, "AskQuit"},
    };
    // Laid out from the right edge inwards, so the table is walked backwards: quit lands at -24,
    // share at -128, rate at -232 and settings at -336. The step of 104 is the 88 button plus a
    // gap of 16.
    float x = -24.f;
    for (auto it = std::rbegin(actions); it != std::rend(actions); ++it) {
        Button* b = HudKit::roundButton(it->name, menu, Align::TopRight, {x, 118}, 88, rgb(HudKit::kWood),
                                        it->sprite);
        // The handler is bound by its name as text, so renaming the method means changing the
        // table too.
        b->onClick.bind(it->target, it->method);
        x -= 104.f;
    }
    menu->addComponent<BackHandler>()->onBack.bind(&dialogs, "AskQuit");
}

void cashLabel(Entity* canvas) {
    Entity* pill = HudKit::card(names::cash, canvas, Align::TopRight, {-24, 20}, {260, 80}, rgba(0xfff8ecf2));
    HudKit::icon("Coin", pill, "coin", Align::Left, {14, 0}, 56, Vec4(1.f));
    Text* amount = HudKit::label("Amount", pill, "0", 36, true, Align::Right, rgb(HudKit::kInk));
    amount->rect().stretch(78, 0, 20, 4);
    auto* bank = pill->addComponent<game::CashBank>();
    bank->cashLabel = amount;
    // Replaces the "0" placeholder at once with the current balance.
    amount->text = game::CashBank::cashText(game::CashBank::AccountBalance());
}

} // namespace

void addHomeActions(Entity* canvas, Entity* mainMenu) {
    auto* home = canvas->addComponent<game::Home>();
    auto* dialogs = canvas->addComponent<game::HomeDialogs>();
    actionRow(mainMenu, *dialogs, *home);
    dialogs->settingsPanel = settingsPanel(canvas, *dialogs, *home);
    dialogs->ratePanel = ratePanel(canvas, *dialogs);
    dialogs->quitPanel = quitPanel(canvas, *dialogs, *home);
    cashLabel(canvas);
    // Every button of the home screen clicks, the level and chapter buttons included.
    addClickSounds(canvas);
}

} // namespace gallop::content
